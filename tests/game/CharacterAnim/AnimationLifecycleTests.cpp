/*
 * Checks what death, revival, flight and landing do to the animator, and that work a controller
 * has scheduled ends with it. The first test plays its steps one after another on a single
 * fixture, so each step starts in the animator state the one before left behind. The second
 * rebuilds the fixture between cases, because each case destroys the ground controller or unloads
 * the whole scene.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnimationFixture.h"

using namespace AnimationTests;
using Ch::CharacterAnimationControllerAbstract;
using Ch::CharacterEvents;

namespace {

TEST_F(AnimationTest, DeathsRevivalAndFlightSetTheAnimatorInOrderAndCallBackAfterTheirDelay) {
    struct Row {
        const char* name;
        // Starts the step; gets the callback when the step has one.
        std::function<void(std::function<void()>)> play;
        // The exact calls made at once by play, before another frame runs.
        std::vector<std::string> calls;
        float callbackDelay;  // s; < 0: no callback
        const char* stateAfter;
        CharacterAnimationControllerAbstract* current;
    };
    const auto resets = Joined(ResetBoolsLines(), ResetTriggersLines());
    // Row order matters: the fall follows the stick, and landing expects the state "Fly" only
    // because flight came just before it and landing itself makes no animator call.
    const std::vector<Row> rows = {
        {"normal death", [this](auto cb) { ground->PlayCharacterNormalDeadAnim(std::move(cb)); },
         Joined(resets, {"SetTrigger Normal_Dead"}), 1.2f, "NormalDead", ground},
        {"air death, stick", [this](auto) { ground->PlayCharacterFallDeadAnimStart(); },
         Joined(resets, {"SetBool Stick_Dead_To_Fall false", "SetTrigger Stick_Dead"}), -1, "StickDead", ground},
        {"air death, fall",
         [this](auto cb) { ground->PlayCharacterFallDeadAnimEnd(std::move(cb)); },
         {"SetBool Stick_Dead_To_Fall true"},
         1.0f,
         "StickDead",
         ground},
        {"continue", [this](auto) { ground->ContinueAfterGame(); }, Joined(resets, {"Play Run"}), -1, "Run", ground},
        {"flight", [this](auto) { fly->StartAgainController(); },
         Joined(Joined(ResetTriggersLines(), ResetBoolsLines()), {"SetTrigger Fly"}), -1, "Fly", fly},
        {"landing", [this](auto) { ground->StartAgainController(); }, {}, -1, "Fly", ground},
    };
    for (const Row& row : rows) {
        Step(5);
        TakeLog();
        // The callback stores the frame it ran in; -1 means it has not run. A callback fired at
        // once would store 0 and fail the lower bound below.
        int calledAt = -1;
        int frame = 0;
        row.play([&] { calledAt = frame; });
        EXPECT_EQ(TakeLog(), row.calls) << row.name;
        EXPECT_EQ(CharacterAnimationControllerAbstract::CurrentInstance(), row.current) << row.name;
        EXPECT_EQ(animator->speed(), 1.0f) << row.name;
        // Ends at the first callback, or after 120 frames when none comes.
        for (frame = 1; frame <= 120 && calledAt < 0; ++frame) Step();
        EXPECT_EQ(animator->currentStateName(), row.stateAfter) << row.name;
        if (row.callbackDelay < 0) {
            EXPECT_EQ(calledAt, -1) << row.name;
            continue;
        }
        // Delays count from the next frame; a float sum of frame times may need one frame more.
        const int due = static_cast<int>(std::lround(row.callbackDelay / TestSupport::kFrame));
        // With frames of 1/60 s, a delay of 1.2 s is 72 frames, so a callback in frame 72 or 73
        // passes.
        EXPECT_GE(calledAt, due) << row.name;
        EXPECT_LE(calledAt, due + 1) << row.name;
    }
}

TEST_F(AnimationTest, NothingAControllerStartedOutlivesIt) {
    // Each case leans the skin first, then starts what else it names.
    struct Row {
        const char* name;
        std::function<void(int&)> start;
        bool unloadScene;  // else only the controller goes
    };
    const std::vector<Row> rows = {
        {"lean return", [](int&) {}, false},
        {"normal death callback", [this](int& fired) { ground->PlayCharacterNormalDeadAnim([&fired] { ++fired; }); },
         false},
        {"air death callback", [this](int& fired) { ground->PlayCharacterFallDeadAnimEnd([&fired] { ++fired; }); },
         false},
        {"all of them, scene unloaded",
         [this](int& fired) {
             ground->PlayCharacterNormalDeadAnim([&fired] { ++fired; });
             ground->PlayCharacterFallDeadAnimEnd([&fired] { ++fired; });
         },
         true},
    };
    bool first = true;
    for (const Row& row : rows) {
        // The first case uses the fixture googletest has already set up; later ones need a new
        // one.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        int fired = 0;
        CharacterEvents::CharacterSwitchedToRight.Invoke(0, 1);
        row.start(fired);
        // The controller goes while the lean is still on its way; the lean itself belongs to the
        // skin and finishes, its return belongs to the controller.
        Step(5);
        EXPECT_GT(Yaw(), 1.0f) << row.name;
        // The reference can still be asked whether the skin is alive after the scene has taken it
        // away.
        const Engine::Ref<Engine::Transform> skin(Skin());
        if (row.unloadScene)
            Engine::SceneManager::LoadScene(2);
        else
            Engine::Destroy(ground);
        // At 1/60 s this is 2.5 s, well past both death delays of 1.2 s and 1.0 s and past the
        // lean's return.
        Step(150);
        EXPECT_EQ(fired, 0) << row.name;
        if (row.unloadScene) {
            EXPECT_FALSE(skin.IsAlive()) << row.name;
        } else {
            ASSERT_TRUE(skin.IsAlive()) << row.name;
            EXPECT_NEAR(Yaw(), 12.0f, 0.01f) << row.name << ": the return was dropped with its controller";
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << row.name;
    }
}

}  // namespace
