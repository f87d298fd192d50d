/*
 * Tests how animator definitions are hashed, parsed, refused and loaded. Names are identified by a
 * 32-bit hash, so the hash is pinned first and the later tests use it to check collisions,
 * triggers and states. Bad text goes through LoadText and bad paths through Load and LoadFile;
 * each must return null and log its exact message once. The last test compares the shipped
 * character animator with tables written here, so a change to that asset's parameters, states or
 * transitions needs the same change in the tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "engine/anim/Animator.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// The inherited `log` captures engine messages, which the tests count by text or by level.
class AnimatorDefinitionTest : public EngineTest {};

// Pins the hash to known results, so a change of algorithm, byte order or signedness shows up
// here.
TEST_F(AnimatorDefinitionTest, NamesHashAsFnv1aOfTheirUtf8Bytes) {
    // Reference values of 32-bit FNV-1a, read back as a signed int.
    struct Row {
        std::string name;
        int hash;
    };
    // For "a", 0x811c9dc5 xor 0x61 is 0x811c9da4, and multiplying by 0x01000193 modulo 2^32 gives
    // 0xe40c292c. Read as a signed int that is -468965076, so negative hashes are normal.
    const std::vector<Row> rows = {
        {"", static_cast<int>(0x811c9dc5u)},         {"a", static_cast<int>(0xe40c292cu)},
        {"foobar", static_cast<int>(0xbf9cf968u)},   {"Slide", static_cast<int>(0xffc7c086u)},
        {"\xC3\xA9", static_cast<int>(0x1e9de8c1u)},  // "é": its two bytes, not one character
    };
    for (const Row& row : rows) EXPECT_EQ(Animator::StringToHash(row.name), row.hash) << row.name;
    // Names that differ only in their last character must stay distinct, since both are triggers
    // of the shipped animator.
    EXPECT_NE(Animator::StringToHash("Jump_Up_V1"), Animator::StringToHash("Jump_Up_V2"));
}

// Each row breaks one rule of the format and must be refused as a whole: no partly filled
// definition comes back.
TEST_F(AnimatorDefinitionTest, BadDefinitionsAreRefusedWithAnErrorNamingTheFile) {
    // Two names with one FNV-1a hash, found by search.
    ASSERT_EQ(Animator::StringToHash("P_uEno"), Animator::StringToHash("P_MgZa"));
    struct Row {
        const char* what;
        const char* text;
        std::string error;  // the whole line after the file name
    };
    // The message gives the hash as a signed decimal. Both collision rows declare P_uEno before
    // P_MgZa, which matches the order of the names in this text.
    const std::string collision =
        "the names \"P_uEno\" and \"P_MgZa\" have the same hash " + std::to_string(Animator::StringToHash("P_uEno"));
    // Indexes in the messages count from 0, and a duplicate is blamed on the later entry: the
    // third state repeating the first is states[2]. A name that exists with the wrong kind gets
    // the same message as an unknown one, as with the bool Grounded used as a trigger. A missing
    // state list and an empty one also share a message.
    const std::vector<Row> rows = {
        {"not JSON", "{ \"states\": [", "the text is not valid JSON"},
        {"not an object", "[1, 2]", "the text is not a JSON object"},
        {"unknown kind", R"({"parameters": [{"name": "X", "kind": "vector"}], "states": ["Run"]})",
         "member parameters[0].kind names an unknown kind \"vector\" (trigger, bool, float or int)"},
        {"missing kind", R"({"parameters": [{"name": "X"}], "states": ["Run"]})",
         "member parameters[0].kind must be a non-empty string"},
        {"duplicate parameter",
         R"({"parameters": [{"name": "Slide", "kind": "trigger"}, {"name": "Slide", "kind": "bool"}],
             "states": ["Run"]})",
         "member parameters[1].name repeats the parameter \"Slide\""},
        {"duplicate state", R"({"states": ["Run", "Fly", "Run"]})", "member states[2] repeats the state \"Run\""},
        {"two parameters with one hash",
         R"({"parameters": [{"name": "P_uEno", "kind": "float"}, {"name": "P_MgZa", "kind": "bool"}],
             "states": ["Run"]})",
         collision},
        {"a parameter and a state with one hash",
         R"({"parameters": [{"name": "P_uEno", "kind": "trigger"}], "states": ["Run", "P_MgZa"]})", collision},
        {"transition on an unknown trigger",
         R"({"states": ["Run", "Air"], "transitions": [{"trigger": "Jump", "state": "Air"}]})",
         "member transitions[0].trigger names no trigger parameter \"Jump\""},
        {"transition on a bool",
         R"({"parameters": [{"name": "Grounded", "kind": "bool"}], "states": ["Run"],
             "transitions": [{"trigger": "Grounded", "state": "Run"}]})",
         "member transitions[0].trigger names no trigger parameter \"Grounded\""},
        {"transition to an unknown state",
         R"({"parameters": [{"name": "Swim", "kind": "trigger"}], "states": ["Run"],
             "transitions": [{"trigger": "Swim", "state": "Water"}]})",
         "member transitions[0].state names no state \"Water\""},
        {"one trigger, two states",
         R"({"parameters": [{"name": "Go", "kind": "trigger"}], "states": ["A", "B"],
             "transitions": [{"trigger": "Go", "state": "A"}, {"trigger": "Go", "state": "B"}]})",
         "member transitions[1].trigger already has a transition for \"Go\""},
        {"no states", R"({"parameters": []})", "member states must list at least one state"},
        {"empty states", R"({"states": []})", "member states must list at least one state"},
        {"float default not a number",
         R"({"parameters": [{"name": "B", "kind": "float", "default": "x"}], "states": ["Run"]})",
         "member parameters[0].default must be a finite number (kind float)"},
        {"int default with a fraction",
         R"({"parameters": [{"name": "N", "kind": "int", "default": 1.5}], "states": ["Run"]})",
         "member parameters[0].default must be a whole number (kind int)"},
        {"bool default a number", R"({"parameters": [{"name": "G", "kind": "bool", "default": 1}], "states": ["Run"]})",
         "member parameters[0].default must be true or false (kind bool)"},
        {"state neither a name nor an object", R"({"states": ["Run", 3]})",
         "member states[1] must be a non-empty string or an object"},
        {"posed state without a name", R"({"states": ["Run", {"length": 1}]})",
         "member states[1].name must be a non-empty string"},
        {"length of zero", R"({"states": ["Run", {"name": "Hop", "length": 0}]})",
         "member states[1].length must be a number of seconds above 0"},
        {"scale of two numbers", R"({"states": [{"name": "Run", "scale": [1, 2]}]})",
         "member states[0].scale must be a list of three finite numbers"},
        {"euler not numbers", R"({"states": [{"name": "Run", "euler": [0, "x", 0]}]})",
         "member states[0].euler must be a list of three finite numbers"},
        {"then to an unknown state",
         R"({"parameters": [{"name": "Down", "kind": "bool"}],
             "states": ["Run", {"name": "Stuck", "then": {"state": "Flat", "when": "Down"}}]})",
         "member states[1].then.state names no state \"Flat\""},
        {"then on a trigger",
         R"({"parameters": [{"name": "Down", "kind": "trigger"}],
             "states": ["Run", {"name": "Stuck", "then": {"state": "Run", "when": "Down"}}]})",
         "member states[1].then.when names no bool parameter \"Down\""},
    };
    for (const Row& row : rows) {
        // Messages of earlier rows must go, or the collision rows, which expect the same text,
        // would count twice.
        log.Clear();
        EXPECT_EQ(AnimatorDefinition::LoadText(row.text, "anim/Bad.json"), nullptr) << row.what;
        // Exactly one match is required, so a repeated report fails as well. On failure the first
        // logged line is printed to show what was reported instead.
        EXPECT_EQ(log.Count("anim/Bad.json: " + row.error), 1)
            << row.what << "\n"
            << (log.Entries().empty() ? std::string("(no log)") : log.Entries().front().text);
        // Further errors are tolerated for a row, but each of them must name the file too.
        for (const auto& e : log.Entries())
            if (e.level == LogLevel::Error) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test.
                EXPECT_EQ(e.text.rfind("anim/Bad.json: ", 0), 0u) << e.text;
            }
    }
}

// The counterpart of the collision rows: a trigger and a state with one name share a hash, yet
// that is allowed because the names are equal. Only different names with one hash are refused.
TEST_F(AnimatorDefinitionTest, ATriggerMayEnterTheStateOfItsOwnName) {
    auto d = AnimatorDefinition::LoadText(
        R"({"parameters": [{"name": "Slide", "kind": "trigger"}], "states": ["Run", "Slide"],
            "transitions": [{"trigger": "Slide", "state": "Slide"}]})",
        "anim/Good.json");
    ASSERT_NE(d, nullptr);
    // The size is asserted before indexing, so a lost transition ends the test instead of reading
    // past the end.
    ASSERT_EQ(d->transitions().size(), 1u);
    EXPECT_EQ(d->transitions()[0].triggerHash, Animator::StringToHash("Slide"));
    EXPECT_EQ(d->transitions()[0].stateHash, Animator::StringToHash("Slide"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Separates two failures: a path that is allowed but cannot be read, and one refused because of
// its form.
TEST_F(AnimatorDefinitionTest, UnreadableOrOutsidePathsAreErrorsNamingThePath) {
    struct Row {
        std::string path;
        std::string error;
    };
    // The first two rows are relative paths within the assets folder, so they fail at reading.
    // Climbing out with ".." or starting at the root breaks the path rule instead.
    const std::vector<Row> rows = {
        {"skins/NoSuchAnimator.json", "skins/NoSuchAnimator.json: cannot read the file"},
        {"skins", "skins: cannot read the file"},  // a folder
        {"../CharacterAnimator.json",
         "../CharacterAnimator.json: an animator definition path must be a relative path inside the assets folder"},
        {"/etc/hostname",
         "/etc/hostname: an animator definition path must be a relative path inside the assets folder"},
        {"", ": an animator definition path must be a relative path inside the assets folder"},
    };
    for (const Row& row : rows) {
        log.Clear();
        EXPECT_EQ(AnimatorDefinition::Load(row.path), nullptr) << row.path;
        EXPECT_EQ(log.Count(row.error), 1) << row.path;
    }
    log.Clear();
    // LoadFile accepts an absolute path, so this fails at reading, not with the path-rule message
    // that Load gives for "/etc/hostname".
    EXPECT_EQ(AnimatorDefinition::LoadFile("/nonexistent/Animator.json"), nullptr);
    EXPECT_EQ(log.Count("/nonexistent/Animator.json: cannot read the file"), 1);
}

// Compares by position as well as by content, so reordering the asset's lists fails here even when
// nothing was added or removed.
TEST_F(AnimatorDefinitionTest, TheShippedCharacterAnimatorDeclaresEveryParameterStateAndTransition) {
    auto d = AnimatorDefinition::Load("skins/CharacterAnimator.json");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(AnimatorDefinition::Load("skins/CharacterAnimator.json"), d) << "one definition shared by every skin";
    // The log is not cleared between the two loads, so neither may report anything. Counts cannot
    // be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    using K = AnimatorParameterType;
    // Eight triggers, three bools and six floats, in the asset's order.
    const std::vector<std::pair<std::string, K>> parameters = {
        {"Slide", K::Trigger},           {"Jump_Up_V1", K::Trigger},
        {"Jump_Up_V2", K::Trigger},      {"Switch_Lane", K::Trigger},
        {"Normal_Dead", K::Trigger},     {"Stick_Dead", K::Trigger},
        {"Falling", K::Trigger},         {"Fly", K::Trigger},
        {"Fall_To_Run", K::Bool},        {"Switch_Lane_To_Run", K::Bool},
        {"Stick_Dead_To_Fall", K::Bool}, {"Slide_Switcher", K::Float},
        {"Jump_Blend", K::Float},        {"Fall_Damage_Switcher", K::Float},
        {"Switch_Lane_Blend", K::Float}, {"Switch_Lane_Switcher", K::Float},
        {"Run_Blend", K::Float},
    };
    ASSERT_EQ(d->parameters().size(), parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& p = d->parameters()[i];
        EXPECT_EQ(p.name, parameters[i].first) << i;
        EXPECT_EQ(p.type, parameters[i].second) << p.name;
        // The stored hash must be the one StringToHash gives, or lookups by a hash computed from
        // the name would miss the parameter.
        EXPECT_EQ(p.nameHash, Animator::StringToHash(p.name)) << p.name;
        // Both default fields are checked whatever the parameter's kind, so the unused one must be
        // zero or false too.
        EXPECT_EQ(p.defaultFloat, 0.0f) << p.name;
        EXPECT_FALSE(p.defaultBool) << p.name;
    }

    // Run is the one state that no transition below enters.
    const std::vector<std::string> states = {"Run",  "Slide",      "JumpUp",    "SwitchLane",
                                             "Fall", "NormalDead", "StickDead", "Fly"};
    ASSERT_EQ(d->states().size(), states.size());
    for (std::size_t i = 0; i < states.size(); ++i) EXPECT_EQ(d->states()[i].name, states[i]);

    // Each of the eight triggers has one transition. Two triggers may share a state, as both jump
    // variants enter JumpUp; one trigger with two states is what the loader refuses.
    const std::vector<std::pair<std::string, std::string>> transitions = {
        {"Slide", "Slide"},  {"Jump_Up_V1", "JumpUp"},      {"Jump_Up_V2", "JumpUp"},    {"Switch_Lane", "SwitchLane"},
        {"Falling", "Fall"}, {"Normal_Dead", "NormalDead"}, {"Stick_Dead", "StickDead"}, {"Fly", "Fly"},
    };
    ASSERT_EQ(d->transitions().size(), transitions.size());
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        // Transitions hold hashes rather than names, so the expected names are hashed before
        // comparing.
        EXPECT_EQ(d->transitions()[i].triggerHash, Animator::StringToHash(transitions[i].first)) << i;
        EXPECT_EQ(d->transitions()[i].stateHash, Animator::StringToHash(transitions[i].second)) << i;
    }
}

}  // namespace
