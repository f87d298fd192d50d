/*
 * Checks how an Animator in a template gets its definition: copies made from the template share
 * one definition but run their own state, and a definition that can't be had fails the whole
 * template. Templates come from JSON text given straight to the registry, while the definitions
 * they name are read from the assets folder. Failures are judged by the null result together with
 * the exact lines in the fixture's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"

using namespace Engine;
using TestSupport::EngineTest;
using TestSupport::kFrame;

namespace {

// Adds nothing to EngineTest; it gives these tests a suite name of their own.
class AnimatorTemplateTest : public EngineTest {};

TEST_F(AnimatorTemplateTest, CopiesShareTheDefinitionButKeepTheirOwnValues) {
    const Template* t = TemplateRegistry::LoadText(
        "skins/Animated.json",
        R"({"components": [ { "type": "Animator", "definition": "skins/CharacterAnimator.json" } ]})");
    ASSERT_NE(t, nullptr);
    // Loading the same path by hand must give what the prototype holds, which shows that the
    // template did not make a private definition.
    const auto shared = AnimatorDefinition::Load("skins/CharacterAnimator.json");
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(t->Prototype<Animator>(), nullptr);
    EXPECT_EQ(t->Prototype<Animator>()->sharedDefinition(), shared);

    Animator* a = Instantiate(*t)->GetComponent<Animator>();
    Animator* b = Instantiate(*t)->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->sharedDefinition(), shared);
    EXPECT_EQ(b->sharedDefinition(), shared);

    const int slide = Animator::StringToHash("Slide");
    const int blend = Animator::StringToHash("Jump_Blend");
    // Only the first copy is touched. The second is the control: it must stay in Run with its
    // blend at 0, or the copies would be sharing values as well.
    a->SetTrigger(slide);
    a->SetFloat(blend, 0.5f);
    Step(2);
    EXPECT_EQ(a->currentStateName(), "Slide");
    // The trigger is taken up in the first of the two frames and both count towards Slide. If a
    // frame were spent in Run first, the time would be one frame short.
    EXPECT_FLOAT_EQ(a->stateTime(), 2 * kFrame);
    EXPECT_EQ(a->GetFloat(blend), 0.5f);
    EXPECT_EQ(b->currentStateName(), "Run");
    EXPECT_EQ(b->GetFloat(blend), 0.0f);
    EXPECT_FLOAT_EQ(b->stateTime(), 2 * kFrame);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTemplateTest, ABadDefinitionMemberFailsTheTemplateNamingTheFile) {
    struct Row {
        const char* what;
        const char* component;
        std::vector<std::string> errors;
    };
    const std::string at = "templates/BadAnimator.json: components[0] (Animator): ";
    // A definition that can't be loaded logs two lines, first the definition's own reason and then
    // the template's, which names the component. A member that is absent or empty stops earlier
    // and logs the template's line alone.
    const std::vector<Row> rows = {
        {"missing file",
         R"({ "type": "Animator", "definition": "skins/NoSuchAnimator.json" })",
         {"skins/NoSuchAnimator.json: cannot read the file",
          at + "member definition: cannot load the animator definition skins/NoSuchAnimator.json"}},
        {"outside the assets",
         R"({ "type": "Animator", "definition": "../CharacterAnimator.json" })",
         {"../CharacterAnimator.json: an animator definition path must be a relative path inside the assets folder",
          at + "member definition: cannot load the animator definition ../CharacterAnimator.json"}},
        {"not an animator definition",
         R"({ "type": "Animator", "definition": "content/Catalogue.json" })",
         {"content/Catalogue.json: member states must list at least one state",
          at + "member definition: cannot load the animator definition content/Catalogue.json"}},
        {"no member",
         R"({ "type": "Animator" })",
         {at + "member definition must name an animator definition under assets/"}},
        {"empty",
         R"({ "type": "Animator", "definition": "" })",
         {at + "member definition must name an animator definition under assets/"}},
    };
    for (const Row& row : rows) {
        log.Clear();
        const std::string text = std::string(R"({"components": [ )") + row.component + " ] }";
        EXPECT_EQ(TemplateRegistry::LoadText("templates/BadAnimator.json", text), nullptr) << row.what;
        for (const std::string& error : row.errors) EXPECT_EQ(log.Count(error), 1) << row.what << ": " << error;
        // The total is checked as well as the single lines, so an extra error fails the row too.
        EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(row.errors.size())) << row.what;
    }
    // A member of the wrong type is refused by the reader, naming the file and the member.
    log.Clear();
    // Just the place and the member name are checked here, not the whole wording, unlike the rows
    // above.
    EXPECT_EQ(TemplateRegistry::LoadText("templates/BadAnimator.json",
                                         R"({"components": [ { "type": "Animator", "definition": 3 } ] })"),
              nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("templates/BadAnimator.json: components[0] (Animator)"));
    EXPECT_TRUE(log.Contains("definition"));
}

}  // namespace
