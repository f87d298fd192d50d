/*
 * Checks how the ground controller turns the mover's state and the character's events into
 * animator values, skin leans and hops. Most cases follow one pattern: let earlier motion run out,
 * empty the call log, change the mover or raise an event, then look at the calls made at once and
 * at the values seen over the following frames. The mover's state has to be set before the event
 * is raised, since the expected reaction depends on it. The expected angles, heights and times
 * belong to the shipped settings, except where a test loads its own.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "Gameplay/Character/CharacterManager.h"
#include "GlobalData.h"

using namespace AnimationTests;
using Ch::CharacterEvents;
using Ch::CharacterGroundAnimationController;

namespace {

// The lane-change test counts nine frames as 0.15 s, which makes one frame 1/60 s.
constexpr float kFrame = TestSupport::kFrame;

// The expected blend is (4.8 - v) / 9.6, limited to 1: at v = -2.4 it is 7.2 / 9.6 = 0.75, and at
// v = -53 the quotient of about 6 is cut to 1.
TEST_F(AnimationTest, JumpBlendRunsFromZeroAtTakeOffThroughHalfAtTheApexToOneAtLanding) {
    // The shipped jump: 4.8 up at take-off, 9.6 down per second, so v(t) = 4.8 - 9.6 t.
    struct Row {
        const char* phase;
        bool jumping;
        bool falling;
        float verticalVelocity;
        float blend;
    };
    // The last row depends on the one before it, whose blend of 1 must still be there once the
    // mover no longer jumps.
    const Row rows[] = {
        {"take-off", true, false, 4.8f, 0.0f},
        {"rising", true, false, 2.4f, 0.25f},
        {"apex", true, false, 0.0f, 0.5f},
        {"falling", true, true, -2.4f, 0.75f},
        {"landing", true, true, -4.8f, 1.0f},
        {"diving past take-off speed", true, true, -53.0f, 1.0f},
        {"grounded again: left as it was", false, false, 0.0f, 1.0f},
    };
    for (const Row& row : rows) {
        mover->jumping = row.jumping;
        mover->falling = row.falling;
        mover->verticalVelocity = row.verticalVelocity;
        TakeLog();
        Step();
        EXPECT_NEAR(animator->GetFloat(CharacterGroundAnimationController::JumpBlend_Float()), row.blend, 1e-5f)
            << row.phase;
        const auto calls = TakeLog();
        // Compares only the start of each line, so a write counts whatever its value. The value
        // alone could not tell a blend left as it was from one written again as 1.
        const bool wroteBlend = std::any_of(
            calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("SetFloat Jump_Blend", 0) == 0; });
        EXPECT_EQ(wroteBlend, row.jumping) << row.phase;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

// With a jump height of 0 the take-off speed is 0 too, and the usual quotient would divide by
// zero. The blend is expected to be 0 while the speed is 0 and 1 once the mover falls.
TEST_F(AnimationTest, AJumpWithoutStartSpeedCountsAsFullSpeedAndWarnsOnce) {
    ASSERT_NE(
        Ch::CharacterSettings::LoadAndInitialize(R"({"_jumpHeight": 0, "_laneSwitchDuration": 0})", "zeroed").asset,
        nullptr);
    struct Row {
        bool falling;
        float verticalVelocity;
        float blend;
    };
    // The third row repeats the first, so the single warning is also checked after the blend has
    // gone to 1 and back.
    for (const Row row : {Row{false, 0.0f, 0.0f}, Row{true, -3.0f, 1.0f}, Row{false, 0.0f, 0.0f}}) {
        mover->jumping = true;
        mover->falling = row.falling;
        mover->verticalVelocity = row.verticalVelocity;
        Step(10);
        const float blend = animator->GetFloat(CharacterGroundAnimationController::JumpBlend_Float());
        EXPECT_TRUE(std::isfinite(blend));
        EXPECT_FLOAT_EQ(blend, row.blend) << "falling " << row.falling;
        // A zero lane-change time never divides either: the change counts as over at once.
        EXPECT_TRUE(std::isfinite(animator->GetFloat(CharacterGroundAnimationController::SwitchLaneBlend_Float())));
        EXPECT_TRUE(animator->GetBool(CharacterGroundAnimationController::SwitchLaneToRun_Bool()));
    }
    // Thirty frames have run with the jump flag set, yet the warning may appear only once.
    EXPECT_EQ(log.CountContaining("JumpStartVelocity is 0"), 1);
}

TEST_F(AnimationTest, TheLaneChangeBlendRunsOnceAtRunStartAndAgainAfterEachGroundChange) {
    const int blend = CharacterGroundAnimationController::SwitchLaneBlend_Float();
    const int toRun = CharacterGroundAnimationController::SwitchLaneToRun_Bool();
    Step();
    // One frame of a 0.25 s change: (1/60) / 0.25 is about 0.067. No lane event was raised, so
    // this is the blend that begins with the run.
    EXPECT_NEAR(animator->GetFloat(blend), kFrame / 0.25f, 1e-5f);
    EXPECT_FALSE(animator->GetBool(toRun));
    // Makes 17 frames in all, about 0.283 s, which is past the 0.25 s the change lasts.
    Step(16);
    EXPECT_GE(animator->GetFloat(blend), 1.0f - 1e-5f);
    EXPECT_TRUE(animator->GetBool(toRun));

    CharacterEvents::CharacterSwitchedToRight.Invoke(0, 1);
    // The flag drops inside the event itself, before any frame has run.
    EXPECT_FALSE(animator->GetBool(toRun));
    Step();
    EXPECT_NEAR(animator->GetFloat(blend), kFrame / 0.25f, 1e-5f) << "restarted from 0";
    Step(8);
    EXPECT_FALSE(animator->GetBool(toRun)) << "still changing lane at 0.15 s";
    Step(8);
    EXPECT_TRUE(animator->GetBool(toRun)) << "over once _laneSwitchDuration has passed";
}

// Frames (after the event) at which the lean first reaches its angle and first leaves it again.
struct LeanTrace {
    // The largest lean in either direction; it is compared with the row's angle, so overshooting
    // fails as well as falling short.
    float maxAbsYaw = 0;
    float maxY = 0;
    // Stays -1 until the moment is seen, as does the leave frame, so a lean that never arrives or
    // never returns fails its own assertion.
    int reachFrame = -1;
    int leaveFrame = -1;
    float finalYaw = 0;
    float finalY = 0;
};

TEST_F(AnimationTest, ALaneChangeLeansAndHopsOnTheGroundAndOnlyLeansInTheAir) {
    struct Row {
        const char* name;
        bool jumping;
        bool right;
        float angle;        // signed lean
        float rotation;     // each way, s
        bool groundChange;  // trigger, hop and a fresh blend
    };
    const Row rows[] = {
        {"ground, right", false, true, 12, 0.1f, true},
        {"ground, left", false, false, -12, 0.1f, true},
        {"air, right", true, true, 20, 0.12f, false},
        {"air, left", true, false, -20, 0.12f, false},
    };
    for (const Row& row : rows) {
        Step(60);  // the previous change is over, the blend has run out
        // Set after the wait and before the event, because this flag decides whether the change
        // counts as one on the ground or in the air.
        mover->jumping = row.jumping;
        TakeLog();
        if (row.right)
            CharacterEvents::CharacterSwitchedToRight.Invoke(0, 1);
        else
            CharacterEvents::CharacterSwitchedToLeft.Invoke(0, -1);
        const auto calls = TakeLog();
        if (row.groundChange) {
            // The order is part of the check: the flag is cleared and the direction chosen, 1 for
            // right and 0 for left, before the trigger is set.
            EXPECT_EQ(calls, (std::vector<std::string>{
                                 "SetBool Switch_Lane_To_Run false",
                                 row.right ? "SetFloat Switch_Lane_Switcher 1" : "SetFloat Switch_Lane_Switcher 0",
                                 "SetTrigger Switch_Lane"}))
                << row.name;
        } else {
            EXPECT_TRUE(calls.empty()) << row.name;
        }

        LeanTrace trace;
        for (int frame = 1; frame <= 40; ++frame) {
            Step();
            if (frame == 1) {
                // Only a ground change restarts the blend; in the air it stays run out.
                EXPECT_EQ(animator->GetBool(CharacterGroundAnimationController::SwitchLaneToRun_Bool()),
                          !row.groundChange)
                    << row.name;
            }
            const float yaw = Yaw();
            trace.maxAbsYaw = std::max(trace.maxAbsYaw, std::fabs(yaw));
            trace.maxY = std::max(trace.maxY, Skin()->localPosition().y);
            // Compares signed angles, so a lean to the wrong side never counts as having arrived.
            const bool atAngle = std::fabs(yaw - row.angle) < 0.01f;
            if (atAngle && trace.reachFrame < 0) trace.reachFrame = frame;
            // Records only the first frame off the angle after it was reached; frames on the way
            // out do not count.
            if (!atAngle && trace.reachFrame >= 0 && trace.leaveFrame < 0) trace.leaveFrame = frame;
        }
        trace.finalYaw = Yaw();
        trace.finalY = Skin()->localPosition().y;

        EXPECT_NEAR(trace.maxAbsYaw, std::fabs(row.angle), 0.01f) << row.name;
        ASSERT_GE(trace.reachFrame, 0) << row.name;
        // On the ground 0.1 s is six frames, and the two frames of slack allow arrival up to frame
        // 8.
        EXPECT_LE(trace.reachFrame * kFrame, row.rotation + 2 * kFrame + 1e-4f) << row.name;
        // Upright again after the rest of the lane change, then one more rotation time.
        const float returnDelay = 0.25f - row.rotation;
        ASSERT_GE(trace.leaveFrame, 0) << row.name;
        // On the ground the return starts after 0.25 - 0.1 = 0.15 s, so leaving the angle is
        // accepted from frame 9 to frame 12. In the air it is 0.25 - 0.12 = 0.13 s, which gives
        // frames 8 to 10.
        EXPECT_GE(trace.leaveFrame * kFrame, returnDelay - 1e-4f) << row.name;
        EXPECT_LE(trace.leaveFrame * kFrame, returnDelay + 3 * kFrame + 1e-4f) << row.name;
        EXPECT_NEAR(trace.finalYaw, 0.0f, 0.01f) << row.name;

        EXPECT_NEAR(trace.maxY, row.groundChange ? 0.15f : 0.0f, 1e-4f) << row.name;
        EXPECT_NEAR(trace.finalY, 0.0f, 1e-5f) << row.name;
    }
}

// If a second hop took the height of an unfinished first one as its base, the model would come to
// rest above the road, a little higher with each quick change.
TEST_F(AnimationTest, AQuickSecondGroundChangeFinishesTheFirstHopSoTheModelNeverDriftsUp) {
    // Gaps between the two changes: early in the rise, late in the rise, in the fall, after it.
    for (int gap : {1, 5, 10, 20}) {
        Step(60);
        CharacterEvents::CharacterSwitchedToRight.Invoke(0, 1);
        Step(gap);
        CharacterEvents::CharacterSwitchedToLeft.Invoke(1, 0);
        // Read before any frame runs, so the event itself must have put the model back at its base
        // height.
        EXPECT_NEAR(Skin()->localPosition().y, 0.0f, 1e-5f) << "gap " << gap << ": the first hop is at rest";
        float maxY = 0;
        for (int i = 0; i < 40; ++i) {
            Step();
            maxY = std::max(maxY, Skin()->localPosition().y);
        }
        // The second hop still rises its full 0.15 from that base, neither shortened nor stacked
        // on the first.
        EXPECT_NEAR(maxY, 0.15f, 1e-4f) << "gap " << gap;
        EXPECT_NEAR(Skin()->localPosition().y, 0.0f, 1e-5f) << "gap " << gap;
    }
}

TEST_F(AnimationTest, PausingEitherControllerFreezesTheAnimatorWhileLeansAndHopsRunOn) {
    struct Row {
        const char* paused;
        Ch::CharacterAnimationControllerAbstract* controller;
    };
    for (const Row row : {Row{"ground", ground}, Row{"fly", fly}}) {
        Step(60);
        CharacterEvents::CharacterSwitchedToRight.Invoke(0, 1);
        Step(2);
        // Taken two frames into the lean, so the motion is under way when the pause comes.
        const float stateTime = animator->stateTime();
        // Both controllers act on the same animator, so pausing the fly controller stops it even
        // while the ground controller is current.
        row.controller->Pause();
        EXPECT_EQ(animator->speed(), 0.0f) << row.paused;

        float maxYaw = 0;
        float maxY = 0;
        for (int i = 0; i < 40; ++i) {
            Step();
            maxYaw = std::max(maxYaw, Yaw());
            maxY = std::max(maxY, Skin()->localPosition().y);
        }
        // Compared without tolerance, because a frozen animator must not advance at all over the
        // 40 frames.
        EXPECT_EQ(animator->stateTime(), stateTime) << row.paused << ": the animator is frozen";
        EXPECT_NEAR(maxYaw, 12.0f, 0.01f) << row.paused;
        EXPECT_NEAR(maxY, 0.15f, 1e-4f) << row.paused;
        EXPECT_NEAR(Yaw(), 0.0f, 0.01f) << row.paused << ": the lean came back";
        EXPECT_NEAR(Skin()->localPosition().y, 0.0f, 1e-5f) << row.paused << ": the hop came down";

        row.controller->Resume();
        EXPECT_EQ(animator->speed(), 1.0f) << row.paused;
        Step();
        EXPECT_GT(animator->stateTime(), stateTime) << row.paused;
    }

    // A paused ground controller ignores the character's events.
    ground->Pause();
    // Discards whatever the pause itself may have logged, leaving only the reaction to the two
    // events.
    TakeLog();
    CharacterEvents::CharacterSwitchedToLeft.Invoke(0, -1);
    CharacterEvents::CharacterJumped.Invoke();
    // A ground lean needs six frames to reach its angle, so ten would be enough to see one.
    Step(10);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    EXPECT_NEAR(Skin()->localPosition().y, 0.0f, 1e-5f);
}

// Each row sets the mover, fixes the random draw, raises one event and compares the calls it
// causes. A fall is animated only outside a jump, and a landing only when the mover was falling.
TEST_F(AnimationTest, CharacterEventsDriveTheAnimatorByTheMoversStateAndTheDeathFlag) {
    struct Row {
        const char* name;
        bool jumping;
        bool falling;
        // Integers handed to the random generator in advance; the draw picks the take-off trigger,
        // or the value of the slide or landing switcher.
        std::vector<int> draws;
        std::function<void()> raise;
        std::vector<std::string> calls;
    };
    const auto jumped = [] { CharacterEvents::CharacterJumped.Invoke(); };
    const auto crouched = [] { CharacterEvents::CharacterCrouched.Invoke(); };
    const auto startedToFall = [] { CharacterEvents::CharacterStartedToFall.Invoke(); };
    const auto grounded = [] { CharacterEvents::CharacterGrounded.Invoke(); };
    const std::vector<Row> alive = {
        {"jump, first take-off", true, false, {0}, jumped, {"SetTrigger Jump_Up_V1", "SetBool Fall_To_Run false"}},
        {"jump, second take-off", true, false, {1}, jumped, {"SetTrigger Jump_Up_V2", "SetBool Fall_To_Run false"}},
        {"crouch", false, false, {1}, crouched, {"SetFloat Slide_Switcher 1", "SetTrigger Slide"}},
        {"crouch, other slide", false, false, {0}, crouched, {"SetFloat Slide_Switcher 0", "SetTrigger Slide"}},
        {"fall from an edge", false, true, {}, startedToFall, {"SetTrigger Falling", "SetBool Fall_To_Run false"}},
        {"fall during a jump", true, true, {}, startedToFall, {}},
        {"landing after a fall",
         false,
         true,
         {1},
         grounded,
         {"SetFloat Fall_Damage_Switcher 1", "SetBool Fall_To_Run true"}},
        {"grounded while not falling", false, false, {}, grounded, {}},
    };
    auto play = [&](const Row& row) {
        mover->jumping = row.jumping;
        mover->falling = row.falling;
        // Removes draws an earlier row left unused, which would otherwise be taken by this one.
        Engine::Random::ClearScript();
        for (int d : row.draws) Engine::Random::ScriptInts({d});
        TakeLog();
        row.raise();
        EXPECT_EQ(TakeLog(), row.calls) << row.name;
    };
    for (const Row& row : alive) play(row);

    // A dead character neither starts to fall nor lands in the animation.
    ASSERT_NE(TulverminkRemaster::GlobalData::LoadAndInitialize().asset, nullptr);
    auto* manager = Engine::GameObject::Create("Manager")->AddComponent<Ch::CharacterManager>();
    manager->Initialize();
    mover->jumping = false;
    mover->falling = false;
    manager->KillPlayer(nullptr);
    ASSERT_TRUE(manager->CharacterDead());
    // The same mover states and events that produced calls in the living rows now have to produce
    // none, so the death flag alone makes the difference. Calls made by the kill are dropped by
    // the log reset in play.
    const std::vector<Row> dead = {
        {"dead: fall from an edge", false, true, {}, startedToFall, {}},
        {"dead: landing after a fall", false, true, {1}, grounded, {}},
    };
    for (const Row& row : dead) play(row);
}

}  // namespace
