/*
 * Checks the parameter and state logic of an animator: typed values, triggers that switch states,
 * speed, direct Play calls, warnings and allocation. The tests make animators from one small
 * definition, write parameters by hashed id, advance frames with Step and read back the state
 * name, state time and values. A trigger with a transition is consumed by an update, while Play
 * acts at once and leaves triggers pending. Refused calls change no value and are observed through
 * the log that the engine fixture supplies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace Engine;
using TestSupport::EngineTest;
using TestSupport::kFrame;

namespace {

// Grounded, Blend and Count have defaults other than false and zero, so a test can tell an applied
// default from plain initialisation. Wave has no transition and therefore stays pending, and Jump
// comes before Crouch in the transition list, which decides the order when both are set.
constexpr const char* kDefinition = R"({
  "parameters": [
    {"name": "Jump", "kind": "trigger"},
    {"name": "Wave", "kind": "trigger"},
    {"name": "Grounded", "kind": "bool", "default": true},
    {"name": "Blend", "kind": "float", "default": 0.25},
    {"name": "Count", "kind": "int", "default": 7},
    {"name": "Crouch", "kind": "trigger"}
  ],
  "states": ["Idle", "Air", "Low"],
  "transitions": [ {"trigger": "Jump", "state": "Air"}, {"trigger": "Crouch", "state": "Low"} ]
})";

const int Jump = Animator::StringToHash("Jump");
const int Wave = Animator::StringToHash("Wave");
const int Grounded = Animator::StringToHash("Grounded");
const int Blend = Animator::StringToHash("Blend");
const int Count = Animator::StringToHash("Count");
const int Crouch = Animator::StringToHash("Crouch");

// Reads the animator in its own object's Update and LateUpdate, around the engine's advance.
class StateProbe : public Component {
public:
    // Has to be assigned before the next step, since both callbacks use it without a null check.
    Animator* animator = nullptr;
    std::function<void(Animator&)> onUpdate;
    std::string seenInUpdate, seenInLateUpdate;
    void Update() override {
        seenInUpdate = animator->currentStateName();
        if (onUpdate) onUpdate(*animator);
    }
    void LateUpdate() override { seenInLateUpdate = animator->currentStateName(); }
};

// Holds one definition shared by the animators of a test; a failed load ends SetUp fatally, so the
// test body does not run with a null definition.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        definition = AnimatorDefinition::LoadText(kDefinition, "anim/Test.json");
        ASSERT_NE(definition, nullptr);
    }

    // The object name matters, because warnings start with it: the default gives "Animator on
    // Character".
    Animator* Make(const char* name = "Character") {
        GameObject* go = GameObject::Create(name);
        auto* a = go->AddComponent<Animator>();
        a->SetDefinition(definition);
        return a;
    }

    // Every value, so a test can show that a refused call changed nothing.
    static std::string Snapshot(Animator& a) {
        // A fresh animator gives "Idle 000 1 0.250000 7": the state, the three trigger flags, then
        // Grounded, Blend and Count. Each value is read with the getter of its own kind, so taking
        // a snapshot adds no warning.
        return a.currentStateName() + " " + std::to_string(a.IsTriggerSet(Jump)) +
               std::to_string(a.IsTriggerSet(Wave)) + std::to_string(a.IsTriggerSet(Crouch)) + " " +
               std::to_string(a.GetBool(Grounded)) + " " + std::to_string(a.GetFloat(Blend)) + " " +
               std::to_string(a.GetInteger(Count));
    }

    std::shared_ptr<const AnimatorDefinition> definition;
};

TEST_F(AnimatorTest, EachKindStartsAtItsDefaultAndKeepsWhatIsSet) {
    // Reading every kind as a double lets one table cover them all. The values used, including
    // 0.25, -3.5 and 123456789, are exact in a double, so plain equality is enough.
    struct Row {
        const char* kind;
        std::function<double(Animator&)> read;
        std::function<void(Animator&)> write;
        double before, after;
    };
    const std::vector<Row> rows = {
        {"bool", [](Animator& a) { return a.GetBool(Grounded) ? 1.0 : 0.0; },
         [](Animator& a) { a.SetBool(Grounded, false); }, 1, 0},
        {"float", [](Animator& a) { return a.GetFloat(Blend); }, [](Animator& a) { a.SetFloat(Blend, -3.5f); }, 0.25,
         -3.5},
        {"int", [](Animator& a) { return a.GetInteger(Count); }, [](Animator& a) { a.SetInteger(Count, 123456789); }, 7,
         123456789},
        {"trigger set", [](Animator& a) { return a.IsTriggerSet(Wave) ? 1.0 : 0.0; },
         [](Animator& a) { a.SetTrigger(Wave); }, 0, 1},
        {"trigger reset", [](Animator& a) { return a.IsTriggerSet(Wave) ? 1.0 : 0.0; },
         [](Animator& a) {
             a.SetTrigger(Wave);
             a.ResetTrigger(Wave);
         },
         0, 0},
    };
    for (const Row& row : rows) {
        Animator* a = Make();
        EXPECT_EQ(row.read(*a), row.before) << row.kind;
        row.write(*a);
        EXPECT_EQ(row.read(*a), row.after) << row.kind;
        Step(3);
        EXPECT_EQ(row.read(*a), row.after) << row.kind << ": values survive updates";
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, AnUnknownIdOrAWrongKindWarnsOncePerIdAndChangesNothing) {
    struct Row {
        const char* what;
        std::function<void(Animator&)> call;
        std::string warning;
    };
    const int missing = Animator::StringToHash("Missing");
    const std::vector<Row> rows = {
        {"SetBool on a float", [](Animator& a) { a.SetBool(Blend, true); },
         "Animator on Character: SetBool: parameter Blend is a float, not a bool"},
        {"SetFloat on a bool", [](Animator& a) { a.SetFloat(Grounded, 2); },
         "Animator on Character: SetFloat: parameter Grounded is a bool, not a float"},
        {"SetTrigger on an int", [](Animator& a) { a.SetTrigger(Count); },
         "Animator on Character: SetTrigger: parameter Count is an int, not a trigger"},
        {"SetInteger on a trigger", [](Animator& a) { a.SetInteger(Jump, 1); },
         "Animator on Character: SetInteger: parameter Jump is a trigger, not an int"},
        {"ResetTrigger on a bool", [](Animator& a) { a.ResetTrigger(Grounded); },
         "Animator on Character: ResetTrigger: parameter Grounded is a bool, not a trigger"},
        {"GetFloat on an int", [](Animator& a) { EXPECT_EQ(a.GetFloat(Count), 0.0f); },
         "Animator on Character: GetFloat: parameter Count is an int, not a float"},
        {"unknown id", [missing](Animator& a) { a.SetTrigger(missing); },
         "Animator on Character: SetTrigger: no parameter with id " + std::to_string(missing)},
    };
    for (const Row& row : rows) {
        // Grounded and Count are each misused in two rows and a warning is expected both times, so
        // the memory of warned ids must belong to one animator and not be shared.
        Animator* a = Make();
        log.Clear();
        const std::string before = Snapshot(*a);
        row.call(*a);
        // The second identical call must stay silent, and the two warning counts below work
        // together: one finds the exact text, the other shows that nothing else was warned about.
        row.call(*a);
        Step(2);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << row.what;
        EXPECT_EQ(log.Count(row.warning), 1) << row.what;
        EXPECT_EQ(a->currentStateName(), "Idle") << row.what;
        a->Play("Idle");  // state time aside, nothing else may differ
        EXPECT_EQ(Snapshot(*a), before) << row.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << row.what;
    }
}

TEST_F(AnimatorTest, WarningsNameTheCallAndTheParameter) {
    Animator* a = Make("Hero");
    a->SetBool(Blend, true);
    a->SetTrigger(Blend);  // same id: no second line
    a->SetFloat(Animator::StringToHash("Nope"), 1);
    a->Play("Swim");
    a->Play("Swim");
    a->Play(Animator::StringToHash("Dive"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_EQ(log.Count("Animator on Hero: SetBool: parameter Blend is a float, not a bool"), 1);
    EXPECT_EQ(
        log.Count("Animator on Hero: SetFloat: no parameter with id " + std::to_string(Animator::StringToHash("Nope"))),
        1);
    EXPECT_EQ(log.Count("Animator on Hero: Play: no state named Swim"), 1);
    EXPECT_EQ(log.Count("Animator on Hero: Play: no state with id " + std::to_string(Animator::StringToHash("Dive"))),
              1);
    EXPECT_EQ(a->GetFloat(Blend), 0.25f);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerEntersItsStateInTheUpdatePhaseAndIsConsumed) {
    Animator* a = Make();
    auto* probe = a->gameObject()->AddComponent<StateProbe>();
    probe->animator = a;
    // One idle frame first gives Idle a time above zero, so the later check of exactly one frame
    // proves the time restarted on entry.
    Step();
    const float idleTime = a->stateTime();
    // Setting the trigger from inside Update tests the order within one frame: the probe still
    // sees Idle, then the animator advances, then LateUpdate sees Air.
    probe->onUpdate = [](Animator& an) { an.SetTrigger(Jump); };
    Step();
    // Left in place, the hook would set Jump in each following frame and keep re-entering Air, so
    // its time would not grow to three frames.
    probe->onUpdate = nullptr;
    EXPECT_EQ(probe->seenInUpdate, "Idle") << "components update before the animator";
    EXPECT_EQ(probe->seenInLateUpdate, "Air") << "the animator advanced in this frame's update phase";
    EXPECT_FALSE(a->IsTriggerSet(Jump));
    EXPECT_EQ(a->currentStateHash(), Animator::StringToHash("Air"));
    EXPECT_FLOAT_EQ(a->stateTime(), kFrame) << "the entered state gets the frame's time";
    EXPECT_GT(idleTime, 0.0f);
    Step(2);
    EXPECT_EQ(a->currentStateName(), "Air");
    EXPECT_FLOAT_EQ(a->stateTime(), 3 * kFrame);

    // Re-entering the current state starts its time again.
    a->SetTrigger(Jump);
    Step();
    EXPECT_EQ(a->currentStateName(), "Air");
    EXPECT_FLOAT_EQ(a->stateTime(), kFrame);
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionStaysSetUntilReset) {
    Animator* a = Make();
    a->SetTrigger(Wave);
    Step(5);
    EXPECT_TRUE(a->IsTriggerSet(Wave));
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->stateTime(), 5 * kFrame);
    a->ResetTrigger(Wave);
    EXPECT_FALSE(a->IsTriggerSet(Wave));
    // A trigger reset before the update never fires.
    a->SetTrigger(Jump);
    a->ResetTrigger(Jump);
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, OneTransitionPerUpdateInDeclaredOrder) {
    Animator* a = Make();
    // Set in the opposite order to the transition list, so the result shows that the list decides
    // and not the order of the calls.
    a->SetTrigger(Crouch);
    a->SetTrigger(Jump);
    Step();
    EXPECT_EQ(a->currentStateName(), "Air") << "Jump is declared before Crouch";
    EXPECT_TRUE(a->IsTriggerSet(Crouch));
    Step();
    EXPECT_EQ(a->currentStateName(), "Low");
    EXPECT_FALSE(a->IsTriggerSet(Crouch));
}

TEST_F(AnimatorTest, SpeedScalesTheUpdateAndZeroFreezesIt) {
    struct Row {
        const char* what;
        float speed;
        float timeScale;
        float expectedTimePerFrame;  // 0: frozen
    };
    // State time advances by frame time multiplied by time scale and speed: speed 2 at scale 0.5
    // gives one plain frame. A negative speed counts as zero and does not run time backwards.
    const std::vector<Row> rows = {
        {"speed 1", 1.0f, 1.0f, kFrame},
        {"speed 0.5", 0.5f, 1.0f, 0.5f * kFrame},
        {"speed 2 at half time scale", 2.0f, 0.5f, kFrame},
        {"speed 0", 0.0f, 1.0f, 0.0f},
        {"negative speed", -1.0f, 1.0f, 0.0f},
        {"time scale 0", 1.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        Time::SetTimeScale(1.0f);
        Animator* a = Make();
        a->SetSpeed(row.speed);
        Time::SetTimeScale(row.timeScale);
        Step(4);
        EXPECT_FLOAT_EQ(a->stateTime(), 4 * row.expectedTimePerFrame) << row.what;
        a->SetTrigger(Jump);
        a->SetFloat(Blend, 0.75f);  // setters work while frozen
        Step(4);
        const bool frozen = row.expectedTimePerFrame == 0.0f;
        EXPECT_EQ(a->currentStateName(), frozen ? "Idle" : "Air") << row.what;
        EXPECT_EQ(a->IsTriggerSet(Jump), frozen) << row.what << ": a frozen animator consumes no trigger";
        EXPECT_EQ(a->GetFloat(Blend), 0.75f) << row.what;
        // Back to speed 1: the pending trigger is taken at the next update.
        Time::SetTimeScale(1.0f);
        a->SetSpeed(1.0f);
        // For a frozen row this is the first running update since the trigger was set, and it
        // takes the trigger. In the other rows Air was entered earlier and simply continues.
        Step();
        EXPECT_EQ(a->currentStateName(), "Air") << row.what;
        EXPECT_FALSE(a->IsTriggerSet(Jump)) << row.what;
        // Stops this row's animator from advancing along with those of later rows.
        a->gameObject()->SetActive(false);
    }
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceEvenWhileFrozen) {
    Animator* a = Make();
    Step(10);
    a->SetSpeed(0);
    a->SetTrigger(Crouch);
    a->Play("Air");
    EXPECT_EQ(a->currentStateName(), "Air");
    EXPECT_EQ(a->stateTime(), 0.0f);
    EXPECT_TRUE(a->IsTriggerSet(Crouch)) << "Play leaves pending triggers alone";
    a->Play(Animator::StringToHash("Idle"));
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Crouch is still pending through these steps; the zero speed keeps it from pulling the
    // animator into Low.
    Step(3);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->stateTime(), 0.0f);
    a->Play("Nowhere");
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorTest, ParametersAreListedInDeclaredOrderForResetAll) {
    Animator* a = Make();
    const std::vector<std::pair<std::string, AnimatorParameterType>> expected = {
        {"Jump", AnimatorParameterType::Trigger},  {"Wave", AnimatorParameterType::Trigger},
        {"Grounded", AnimatorParameterType::Bool}, {"Blend", AnimatorParameterType::Float},
        {"Count", AnimatorParameterType::Int},     {"Crouch", AnimatorParameterType::Trigger},
    };
    ASSERT_EQ(a->parameters().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(a->parameters()[i].name, expected[i].first);
        EXPECT_EQ(a->parameters()[i].type, expected[i].second);
        EXPECT_EQ(a->parameters()[i].nameHash, Animator::StringToHash(expected[i].first));
    }
    a->SetSpeed(0);
    a->SetTrigger(Jump);
    a->SetTrigger(Wave);
    a->SetTrigger(Crouch);
    // Choosing the setter by type is what lets a generic reset avoid wrong-kind warnings, which
    // the zero warning count at the end confirms. Float and int values are left as they are.
    for (const AnimatorParameter& p : a->parameters()) {
        if (p.type == AnimatorParameterType::Trigger) a->ResetTrigger(p.nameHash);
        if (p.type == AnimatorParameterType::Bool) a->SetBool(p.nameHash, false);
    }
    EXPECT_FALSE(a->IsTriggerSet(Jump) || a->IsTriggerSet(Wave) || a->IsTriggerSet(Crouch));
    EXPECT_FALSE(a->GetBool(Grounded));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, TheCallLogRecordsEffectiveCallsOnlyWhileEnabled) {
    Animator* a = Make();
    a->SetTrigger(Jump);
    a->SetFloat(Blend, 1);
    EXPECT_TRUE(a->callLog().empty()) << "off by default";

    a->SetCallLogEnabled(true);
    // Jump is already pending from the call above and is still recorded, so an accepted call is
    // logged even when it changes no value.
    a->SetTrigger(Jump);
    a->SetBool(Grounded, false);
    a->SetFloat(Blend, 0.5f);
    a->SetFloat(Blend, 1.0f);
    a->SetInteger(Count, -3);
    a->SetBool(Blend, true);  // refused: not logged
    a->ResetTrigger(Jump);
    a->Play("Low");
    a->Play("Nowhere");  // refused
    // Entries keep call order, and numbers are written in short form: 0.5 and 1, without trailing
    // zeros.
    const std::vector<std::string> expected = {"SetTrigger Jump",  "SetBool Grounded false", "SetFloat Blend 0.5",
                                               "SetFloat Blend 1", "SetInteger Count -3",    "ResetTrigger Jump",
                                               "Play Low"};
    EXPECT_EQ(a->callLog(), expected);
    a->ClearCallLog();
    EXPECT_TRUE(a->callLog().empty());
    a->SetCallLogEnabled(false);
    a->SetTrigger(Wave);
    EXPECT_TRUE(a->callLog().empty());
}

TEST_F(AnimatorTest, OnlyActiveEnabledAnimatorsAdvance) {
    Animator* stays = Make("Stays");
    Animator* disabled = Make("Disabled");
    Animator* inactive = Make("Inactive");
    Animator* destroyed = Make("Destroyed");
    Step();
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    disabled->SetTrigger(Jump);
    inactive->SetTrigger(Jump);
    Destroy(destroyed->gameObject());
    Step(3);  // the destroyed one is freed at the end of the first of these frames
    // One shared frame plus three gives four. Removing a neighbour in the middle of the run must
    // neither skip nor repeat the update of an animator that stays.
    EXPECT_FLOAT_EQ(stays->stateTime(), 4 * kFrame);
    EXPECT_FLOAT_EQ(disabled->stateTime(), kFrame);
    EXPECT_FLOAT_EQ(inactive->stateTime(), kFrame);
    EXPECT_TRUE(disabled->IsTriggerSet(Jump));
    EXPECT_TRUE(inactive->IsTriggerSet(Jump));
    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    // Triggers set while an animator was off are kept and taken by its first update after it is
    // back.
    Step();
    EXPECT_EQ(disabled->currentStateName(), "Air");
    EXPECT_EQ(inactive->currentStateName(), "Air");
    EXPECT_FLOAT_EQ(stays->stateTime(), 5 * kFrame);
}

TEST_F(AnimatorTest, ANewDefinitionStartsFromItsDefaultsAndEntryState) {
    Animator* a = Make();
    a->SetFloat(Blend, 9);
    a->SetInteger(Count, 1);
    a->Play("Low");
    Step(2);
    // Assigning the definition it already has still resets everything, so a shortcut for equal
    // pointers would break this.
    a->SetDefinition(definition);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->stateTime(), 0.0f);
    EXPECT_EQ(a->GetFloat(Blend), 0.25f);
    EXPECT_EQ(a->GetInteger(Count), 7);
    EXPECT_TRUE(a->GetBool(Grounded));

    // Null is accepted and leaves an animator without parameters or state: the name is empty, the
    // hash is 0 and updates do nothing.
    a->SetDefinition(nullptr);
    EXPECT_TRUE(a->parameters().empty());
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(a->currentStateHash(), 0);
    Step();  // nothing to advance, nothing breaks
    EXPECT_EQ(a->stateTime(), 0.0f);
}

TEST_F(AnimatorTest, WarmFramesAllocateNothing) {
    std::vector<Animator*> animators;
    for (int i = 0; i < 4; ++i) {
        Animator* a = Make();
        auto* probe = a->gameObject()->AddComponent<StateProbe>();
        probe->animator = a;
        animators.push_back(a);
    }
    int frame = 0;
    // Captures the counter by reference, so all four probes see the current frame number. The
    // periods 7, 11 and 13 shift against each other, which varies how triggers, Play calls and
    // resets fall together.
    auto drive = [&frame](Animator& a) {
        // What a controller does every frame: blends, bools and, now and then, a trigger or a Play.
        a.SetFloat(Blend, static_cast<float>(frame % 10) / 10.0f);
        a.SetBool(Grounded, frame % 2 == 0);
        a.SetInteger(Count, frame);
        if (frame % 7 == 0) a.SetTrigger(Jump);
        if (frame % 11 == 0) a.Play("Idle");
        if (frame % 13 == 0) a.ResetTrigger(Wave);
        (void)a.GetFloat(Blend);
        (void)a.IsTriggerSet(Crouch);
    };
    // Storing the callable may allocate, so it is done before the warm-up and outside the measured
    // frames.
    for (Animator* a : animators) a->gameObject()->GetComponent<StateProbe>()->onUpdate = drive;
    // Frames 0 to 29 include several rounds of each periodic call, so buffers that grow on first
    // use have settled. The next 120 frames, with four animators in each, must then allocate
    // nothing.
    for (; frame < 30; ++frame) Step();  // warm
    const auto before = TestSupport::AllocationCount();
    for (; frame < 150; ++frame) Step();
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    // Guards against an empty success: the animators did advance while nothing was allocated.
    EXPECT_GT(animators[0]->stateTime(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
