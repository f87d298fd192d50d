/*
 * Drives a character's ground mover through a frame-stepped rig and checks speed, position, lane,
 * crouch state and the order of raised events. A test lays a road, builds the rig, starts the run
 * and steps frames of 1/60 s. A jump or crouch wish passed to HandleInput changes velocity and
 * raises events at once, while position, gravity and the ground check follow in the steps after
 * it. Settings are patched before the rig is built, and table tests call Fresh before each row so
 * that no events or lane state carry over.
 */
#include <algorithm>
#include <cmath>

#include "CharacterCoreFixture.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "InGameLevelGeneration/ObstacleCrouchableBoxCollisionAlgorithmAlgorithm.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace CharacterCoreTests {
namespace {

// Written out, 8 * 1.2 / 1² = 9.6, so one step of 1/60 s takes 0.16 off the vertical speed. The
// take-off speed the tests expect comes from the same pair: 4 * 1.2 / 1 = 4.8.
constexpr float kG = 9.6f;  // 8h/T² with the shipped 1.2 and 1

class GroundMovementTest : public CharacterCoreTest {
protected:
    // The road goes in before the rig, and the three steps let the ground check run, because a
    // mover that has found no ground under it ignores a jump wish.
    Rig StartOnRoad(int roadLayer = Ground, bool trigger = false) {
        AddRoad(roadLayer, trigger);
        Rig r = BuildRig();
        StartRun(r);
        Step(3);
        return r;
    }
};

// Sorts the frames by the grounded flag left by the previous step: while it was set after take-off
// the speed must stay at 4.8, and once it was clear each step must cost one share of gravity.
TEST_F(GroundMovementTest, JumpKeepsTakeOffSpeedOnTheGroundThenFallsUnderGravityAndLandsTwice) {
    Rig r = StartOnRoad();
    ASSERT_TRUE(r.ground->IsGrounded());
    events.entries.clear();
    r.ground->HandleInput(Jump());
    EXPECT_FLOAT_EQ(r.ground->VerticalVelocity(), 4.8f);
    EXPECT_TRUE(r.ground->IsJumping());
    EXPECT_EQ(r.ground->JumpStartPoint().z, Pos(r).z);
    EXPECT_EQ(events.Moves(), (std::vector<std::string>{"jumped"}));

    int groundedFrames = 0;
    int airborneSteps = 0;
    int landingFrame = -1;
    bool wasGrounded = true;
    float previousV = r.ground->VerticalVelocity();
    float peak = 0;
    std::vector<int> groundedAt;
    for (int frame = 1; frame <= 120; ++frame) {
        const std::size_t before = events.entries.size();
        Step();
        for (std::size_t i = before; i < events.entries.size(); ++i)
            if (events.entries[i] == "grounded") groundedAt.push_back(frame);
        const float v = r.ground->VerticalVelocity();
        peak = std::max(peak, Pos(r).y);
        // Gravity acts on the grounded flag of the previous check.
        if (!wasGrounded) {
            // The first step after the ground is lost already pays 0.16, and so does the step that
            // lands, since both begin with the flag clear.
            EXPECT_NEAR(previousV - v, kG / 60.0f, 1e-4f) << "frame " << frame;
            ++airborneSteps;
        } else if (previousV > 0) {
            EXPECT_FLOAT_EQ(v, 4.8f) << "frame " << frame;  // still on the ground after take-off
            ++groundedFrames;
        }
        if (r.ground->IsGrounded() && !wasGrounded && landingFrame < 0) landingFrame = frame;
        wasGrounded = r.ground->IsGrounded();
        previousV = v;
    }
    // At 4.8 one frame lifts 0.08, so a rise of 0.42 takes about six frames; the bound of 3 leaves
    // slack.
    EXPECT_GE(groundedFrames, 3);  // the sphere needs ~0.42 of rise to let go
    EXPECT_GT(airborneSteps, 40);
    // From the point where gravity starts, the rise is 4.8² / (2 * 9.6) = 1.2. The unbraked rise
    // before it adds roughly 0.42, so a peak of about 1.6 is expected between the two bounds.
    EXPECT_GT(peak, 1.2f);  // gravity starts late, so the real peak is higher
    EXPECT_LT(peak, 2.0f);
    ASSERT_GT(landingFrame, 0);
    EXPECT_FALSE(r.ground->IsJumping());
    // The threshold fired in the air: one event on the landing frame and one on the next.
    EXPECT_EQ(groundedAt, (std::vector<int>{landingFrame, landingFrame + 1}));
    EXPECT_EQ(events.Count("fall"), 1);
    EXPECT_NEAR(Pos(r).y, 0.0f, 0.05f);
}

// A duration of 0 would divide by zero in 8h/T², and a negative one would turn the take-off speed
// downward. Both fall back to 1 and must give the same curve as the shipped value.
TEST_F(GroundMovementTest, JumpDurationOfZeroOrLessJumpsLikeTheDefaultAndWarnsOnce) {
    struct Row {
        const char* name;
        bool patch;
        float duration;
        int warnings;
    };
    const char* warning = "CharacterSettings: _jumpDuration must be above 0; using 1";
    for (Row row : {Row{"shipped 1", false, 1, 0}, Row{"zero", true, 0, 1}, Row{"negative", true, -2, 1}}) {
        SCOPED_TRACE(row.name);
        Fresh();
        const int warningsBefore = log.Count(warning);
        if (row.patch) PatchCharacterSettings({{"_jumpDuration", row.duration}});
        Rig r = StartOnRoad();
        r.ground->HandleInput(Jump());
        EXPECT_FLOAT_EQ(r.ground->VerticalVelocity(), 4.8f);
        while (r.ground->IsGrounded()) Step();
        // The loop ends on the step whose check lost the ground, so the next step is the first one
        // that gravity slows: 4.8 becomes 4.64.
        const float v = r.ground->VerticalVelocity();
        Step();
        EXPECT_NEAR(v - r.ground->VerticalVelocity(), kG / 60.0f, 1e-4f);
        Step(120);
        EXPECT_TRUE(std::isfinite(Pos(r).y));
        EXPECT_NEAR(Pos(r).y, 0.0f, 0.05f);
        EXPECT_EQ(log.Count(warning) - warningsBefore, row.warnings);
    }
}

TEST_F(GroundMovementTest, KeysReachTheCurrentMoverThroughTheInputManager) {
    struct Row {
        const char* name;
        bool flying;
        std::vector<std::string> moves;
    };
    const Row rows[] = {
        {"on the ground", false, {"crouched", "crouchEnded", "right 0 1", "crouchEnded", "left 1 0", "jumped"}},
        {"in flight: only lane changes", true, {"right 0 1", "left 1 0"}},
    };
    Engine::ScriptedInputSource keys;  // outlives every row; the engine's reset forgets it
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        keys.Clear();
        // Set again for each row after Fresh, because the reset drops the source; Clear has
        // already removed the previous row's keys.
        Engine::Input::SetSource(&keys);
        auto* input = Engine::GameObject::Create("Input")->AddComponent<CharacterInputManager>();
        input->Initialize();
        input->StartSystem();
        Rig r = StartOnRoad();
        if (row.flying) {
            r.ground->Pause();
            r.fly->StartAgainController();
            r.fly->Resume();
        }
        events.entries.clear();
        // Key frames are absolute, so they are offset from the current count. The crouch from S at
        // +2 would last 48 frames, so D at +10 ends it early. A at +30 raises a crouch end as
        // well, although nothing is crouching by then, and Space at +50 comes after both slides.
        const auto now = Engine::Time::frameCount();
        keys.KeyDown(now + 2, Engine::KeyCode::S)
            .KeyUp(now + 3, Engine::KeyCode::S)
            .KeyDown(now + 10, Engine::KeyCode::D)
            .KeyUp(now + 11, Engine::KeyCode::D)
            .KeyDown(now + 30, Engine::KeyCode::A)
            .KeyUp(now + 31, Engine::KeyCode::A)
            .KeyDown(now + 50, Engine::KeyCode::Space)
            .KeyUp(now + 51, Engine::KeyCode::Space);
        Step(55);
        EXPECT_EQ(events.Moves(), row.moves);
    }
}

TEST_F(GroundMovementTest, CrouchUnderRuleReadsTheCurrentMover) {
    using Rule = InGameLevelGeneration::ObstacleCrouchableBoxCollisionAlgorithmAlgorithm;
    Rig r = StartOnRoad();
    const Rule::CrouchSource source = Rule::GetCrouchSource();
    ASSERT_NE(source.IsCrouching, nullptr);
    ASSERT_NE(source.CrouchObstacleHeight, nullptr);
    EXPECT_FALSE(source.IsCrouching());
    EXPECT_FLOAT_EQ(source.CrouchObstacleHeight(), 1.0f);
    r.ground->HandleInput(Crouch());
    EXPECT_TRUE(source.IsCrouching());
    // In flight the fly mover is asked, and it never crouches.
    r.ground->Pause();
    // Pausing leaves the ground mover's crouch in place, so the false below has to come from the
    // fly mover. The source was fetched once at the start, so it must look up the current mover on
    // each call.
    r.fly->StartAgainController();
    EXPECT_FALSE(source.IsCrouching());
}

// Gravity stops only after the speed has gone beyond the limit, and the value is not clamped back.
// From rest at 0.16 per step, 331 steps give -52.96 and step 332 gives -53.12, where it stays.
TEST_F(GroundMovementTest, FallWithoutGroundPassesTerminalVelocityByAtMostOneStep) {
    Rig r = BuildRig({0, 0, 0});
    StartRun(r);
    float previous = 0;
    int frames = 0;
    while (r.ground->VerticalVelocity() > -53.0f && frames < 600) {
        previous = r.ground->VerticalVelocity();
        Step();
        ++frames;
    }
    const float v = r.ground->VerticalVelocity();
    EXPECT_LT(v, -53.0f);
    EXPECT_NEAR(previous - v, kG / 60.0f, 1e-4f);
    Step(30);
    EXPECT_FLOAT_EQ(r.ground->VerticalVelocity(), v);  // no further step once past the limit
    EXPECT_TRUE(r.ground->IsFalling());
    EXPECT_EQ(events.Count("fall"), 1);
}

TEST_F(GroundMovementTest, GroundCheckAsksGroundThenWayGroundIgnoringTriggersAndControllerMasks) {
    struct Row {
        const char* name;
        int layer;
        bool trigger;
        bool excludeInController;
        bool grounded;
    };
    const Row rows[] = {
        {"ground", Ground, false, false, true},
        {"way ground", WayGround, false, false, true},
        {"ground excluded in the controller", Ground, false, true, true},
        {"ground trigger", Ground, true, false, false},
        {"obstacle top", Obstacle, false, false, false},
        {"coin layer", Coin, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        AddRoad(row.layer, row.trigger);
        Rig r = BuildRig();
        StartRun(r);
        // The controller no longer collides with this layer, yet the row still expects ground,
        // because the check does not use the controller's mask.
        if (row.excludeInController) r.manager->MakeInvisibleForNormalGround();
        Step();
        EXPECT_EQ(r.ground->IsGrounded(), row.grounded);
        EXPECT_EQ(events.Count("grounded"), row.grounded ? 1 : 0);
    }
}

TEST_F(GroundMovementTest, ThresholdFiringWhileStillOnTheGroundEndsTheJumpAtOnce) {
    PatchCharacterSettings({{"_jumpGroundedThresholdDuration", 0}});
    Rig r = StartOnRoad();
    events.entries.clear();
    r.ground->HandleInput(Jump());
    Step();
    EXPECT_FALSE(r.ground->IsJumping());
    EXPECT_TRUE(r.ground->IsGrounded());
    EXPECT_EQ(events.entries, (std::vector<std::string>{"jumped", "grounded"}));
    EXPECT_LT(Pos(r).y, 0.2f);
}

TEST_F(GroundMovementTest, FallCheckSeesThePreviousFramesMoveAndNeverFiresOnTheGround) {
    Rig r = StartOnRoad();
    Step(60);
    EXPECT_EQ(events.Count("fall"), 0) << "running";
    EXPECT_FALSE(r.ground->IsFalling());

    r.ground->HandleInput(Jump());
    // The height before the first step goes in at index 0, so y[n] is the height after frame n.
    // For a fall raised in frame f, the first drop is y[f - 1] < y[f - 2], made by the move of
    // frame f - 1.
    std::vector<float> y{Pos(r).y};
    int fallFrame = -1;
    for (int frame = 1; frame <= 90 && fallFrame < 0; ++frame) {
        Step();
        y.push_back(Pos(r).y);
        if (events.Count("fall") == 1) fallFrame = frame;
    }
    // The checks below look back to y[fallFrame - 3], so the frame must be at least 3; this also
    // stops on the -1 of no fall.
    ASSERT_GT(fallFrame, 2);
    // Raised in the frame after the first downward move, not in the move's own frame.
    EXPECT_LT(y[fallFrame - 1], y[fallFrame - 2]);
    EXPECT_GE(y[fallFrame - 2], y[fallFrame - 3]);
    EXPECT_TRUE(r.ground->IsFalling());
    Step(60);
    EXPECT_EQ(events.Count("fall"), 1);
    EXPECT_FALSE(r.ground->IsFalling());
}

// Lanes run from -1 to 1 and lie 2.5 apart, and an event names the lane left and the lane entered.
// A press beyond the outer lane raises nothing, not even the crouch end.
TEST_F(GroundMovementTest, LaneSwitchesRaiseCrouchEndFirstAndStopAtTheOuterLanes) {
    struct Row {
        const char* presses;
        int lane;
        std::vector<std::string> moves;
    };
    const Row rows[] = {
        {"L", -1, {"crouchEnded", "left 0 -1"}},
        {"LL", -1, {"crouchEnded", "left 0 -1"}},
        {"RRR", 1, {"crouchEnded", "right 0 1"}},
        {"RLL", -1, {"crouchEnded", "right 0 1", "crouchEnded", "left 1 0", "crouchEnded", "left 0 -1"}},
        {"LR", 0, {"crouchEnded", "left 0 -1", "crouchEnded", "right -1 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.presses);
        Fresh();
        Rig r = StartOnRoad();
        events.entries.clear();
        const int movesBefore = r.ground->TotalMoveCount();
        for (const char* p = row.presses; *p; ++p) {
            r.ground->HandleInput(*p == 'L' ? Left() : Right());
            Step(20);
        }
        EXPECT_EQ(events.Moves(), row.moves);
        EXPECT_EQ(r.manager->CurrentLane(), row.lane);
        // Each accepted switch adds two entries, the crouch end and the switch itself, so RLL
        // gives 6 / 2 = 3 moves and LL gives 2 / 2 = 1.
        EXPECT_EQ(r.ground->TotalMoveCount() - movesBefore, static_cast<int>(row.moves.size() / 2));
        EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, 2.5f * row.lane);
        // The body follows the target of the frame before, so one more step brings it onto the
        // final value.
        Step();
        EXPECT_NEAR(Pos(r).x, 2.5f * row.lane, 1e-3f);
    }
}

TEST_F(GroundMovementTest, NewSwitchTweensFromWhereTargetXIsAndMoveFollowsItWhole) {
    Rig r = StartOnRoad();
    r.ground->HandleInput(Right());
    Step(5);
    const float midway = CharacterMovementAbstract::TargetX;
    ASSERT_GT(midway, 0.5f);
    ASSERT_LT(midway, 2.5f);
    r.ground->HandleInput(Left());
    float previousTarget = CharacterMovementAbstract::TargetX;
    float highest = previousTarget;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // The whole remaining distance is moved every frame, toward last frame's target.
        EXPECT_NEAR(Pos(r).x, previousTarget, 1e-3f) << "frame " << frame;
        // Saved after the step, because the next frame moves the body to this value and not to the
        // one the tween sets during that frame.
        previousTarget = CharacterMovementAbstract::TargetX;
        highest = std::max(highest, previousTarget);
    }
    EXPECT_LE(highest, midway + 1e-6f);  // the first slide was killed, not completed
    EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, 0.0f);
    EXPECT_EQ(r.manager->CurrentLane(), 0);
}

TEST_F(GroundMovementTest, CrouchWishesDiveInTheAirDoNotExtendAndYieldToAJump) {
    {
        SCOPED_TRACE("in the air");
        Rig r = StartOnRoad();
        r.ground->HandleInput(Jump());
        Step(15);
        ASSERT_FALSE(r.ground->IsGrounded());
        r.ground->HandleInput(Crouch());
        EXPECT_FLOAT_EQ(r.ground->VerticalVelocity(), -53.0f);
        EXPECT_TRUE(r.ground->IsCrouching());
        float lowest = Pos(r).y;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            // At -53 one frame covers about 0.88, enough to jump past the road surface. Tracking
            // the lowest height catches a pass through it even if the mover comes back up later.
            lowest = std::min(lowest, Pos(r).y);
        }
        EXPECT_TRUE(r.ground->IsGrounded());
        EXPECT_NEAR(Pos(r).y, 0.0f, 0.05f);
        EXPECT_GT(lowest, -0.05f);  // the dive does not pass through the road
    }
    // The crouch ends 0.8 s after the first wish, whether or not a second one comes.
    int endFrames[2] = {0, 0};
    for (int second = 0; second < 2; ++second) {
        SCOPED_TRACE(second ? "second wish at 0.4 s" : "single wish");
        Fresh();
        Rig r = StartOnRoad();
        events.entries.clear();
        const int movesBefore = r.ground->TotalMoveCount();
        r.ground->HandleInput(Crouch());
        for (int frame = 1; frame <= 80 && endFrames[second] == 0; ++frame) {
            if (second && frame == 24) r.ground->HandleInput(Crouch());
            Step();
            if (events.Count("crouchEnded") == 1) endFrames[second] = frame;
        }
        EXPECT_EQ(events.Moves(), (std::vector<std::string>{"crouched", "crouchEnded"}));
        EXPECT_EQ(r.ground->TotalMoveCount() - movesBefore, 1);
        EXPECT_FALSE(r.ground->IsCrouching());
    }
    // 0.8 s * 60 = 48 frames, with one frame allowed for rounding in the timer; the two runs must
    // still agree exactly.
    EXPECT_NEAR(endFrames[0], 48, 1);
    EXPECT_EQ(endFrames[0], endFrames[1]);

    {
        SCOPED_TRACE("jump while crouching");
        Fresh();
        Rig r = StartOnRoad();
        events.entries.clear();
        r.ground->HandleInput(Crouch());
        Step(5);
        r.ground->HandleInput(Jump());
        EXPECT_EQ(events.Moves(), (std::vector<std::string>{"crouched", "crouchEnded", "jumped"}));
        EXPECT_FALSE(r.ground->IsCrouching());
        EXPECT_TRUE(r.ground->IsJumping());
    }
    {
        SCOPED_TRACE("crouch and jump in one frame: crouch first, so the jump ends it");
        Fresh();
        Rig r = StartOnRoad();
        events.entries.clear();
        r.ground->HandleInput(Wish(true, true, false, false));
        EXPECT_EQ(events.Moves(), (std::vector<std::string>{"crouched", "crouchEnded", "jumped"}));
        EXPECT_FLOAT_EQ(r.ground->VerticalVelocity(), 4.8f);
        EXPECT_FALSE(r.ground->IsCrouching());
    }
}

// A jump needs ground under the sphere and no jump in progress. In the first row the ground is
// still detected one frame after take-off, so it is the running jump that blocks the wish.
TEST_F(GroundMovementTest, IgnoredJumpWishes) {
    struct Row {
        const char* name;
        bool road;
        int framesAfterFirstJump;  // -1: no first jump
    };
    for (Row row : {Row{"already jumping, still on the ground", true, 1},
                    Row{"already jumping, airborne", true, 20}, Row{"no ground under the sphere", false, -1}}) {
        SCOPED_TRACE(row.name);
        Fresh();
        if (row.road) AddRoad();
        Rig r = BuildRig();
        StartRun(r);
        Step(3);
        if (row.framesAfterFirstJump >= 0) {
            r.ground->HandleInput(Jump());
            Step(row.framesAfterFirstJump);
        }
        events.entries.clear();
        const float v = r.ground->VerticalVelocity();
        const int moves = r.ground->TotalMoveCount();
        r.ground->HandleInput(Jump());
        EXPECT_EQ(events.Count("jumped"), 0);
        // In the first row the speed is still 4.8, the same as a new take-off would set, so there
        // only the event and move counts can show that the wish was ignored.
        EXPECT_FLOAT_EQ(r.ground->VerticalVelocity(), v);
        EXPECT_EQ(r.ground->TotalMoveCount(), moves);
    }
}

// The flags say what is switched off, so forward set to true expects dz 0. Sixty steps are one
// second: 10 units forward is the move speed, and 2.5 sideways is one lane.
TEST_F(GroundMovementTest, RunsForwardAtMoveSpeedAndHonoursTheDisableFlags) {
    struct Row {
        const char* name;
        bool forward, horizontal;
        float dz, dx;
    };
    const Row rows[] = {
        {"free", false, false, 10.0f, 2.5f},
        {"no forward", true, false, 0.0f, 2.5f},
        {"no sideways", false, true, 10.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        Rig r = StartOnRoad();
        const Engine::Vector3 start = Pos(r);
        r.ground->DisableForwardMovement = row.forward;
        r.ground->DisableHorizontalMovement = row.horizontal;
        r.ground->HandleInput(Right());
        Step(60);
        EXPECT_NEAR(Pos(r).z - start.z, row.dz, 1e-3f);
        EXPECT_NEAR(Pos(r).x - start.x, row.dx, 1e-3f);
        EXPECT_NEAR(Pos(r).y, 0.0f, 0.05f);
    }
}

TEST_F(GroundMovementTest, PauseFreezesMovementTheLaneTweenAndTheCrouchTimer) {
    Rig r = StartOnRoad();
    r.ground->HandleInput(Right());
    Step(3);
    r.ground->HandleInput(Crouch());
    Step();
    ASSERT_TRUE(r.ground->IsCrouching());
    r.ground->Pause();
    // Wishes and switches while paused are ignored.
    r.ground->HandleInput(Left());
    r.ground->HandleWantToGoLeftInput();
    const Engine::Vector3 frozen = Pos(r);
    const float target = CharacterMovementAbstract::TargetX;
    // Two seconds are longer than the 0.8 s crouch and the slide, so a timer or tween that kept
    // running would show.
    Step(120);
    EXPECT_EQ(Pos(r), frozen);
    EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, target);
    EXPECT_TRUE(r.ground->IsCrouching());
    EXPECT_EQ(r.manager->CurrentLane(), 1);
    r.ground->Resume();
    Step(60);
    EXPECT_FALSE(r.ground->IsCrouching());
    EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, 2.5f);
    EXPECT_GT(Pos(r).z, frozen.z + 9.0f);
}

// A crouch that was running at the pause is not taken up again: StartAgainController ends it,
// raises the end event and lifts the exclusion of the Crouchable layer.
TEST_F(GroundMovementTest, CrouchCarriedAcrossAPauseEndsWhenTheMoverTakesOverAgain) {
    for (bool pauseAllTimers : {false, true}) {
        SCOPED_TRACE(pauseAllTimers ? "with pause-all and resume-all of the timers" : "mover paused only");
        Fresh();
        Rig r = StartOnRoad();
        r.ground->HandleInput(Crouch());
        Step(2);
        ASSERT_TRUE(Excluded(r, Crouchable));
        r.ground->Pause();
        if (pauseAllTimers) {
            timers->PauseAllTimers();
            Step(10);
            timers->ResumeAllTimers();  // also resumes the crouch timer the mover had paused
        }
        // In the pause-all case the crouch timer runs again during these two seconds although the
        // mover is still paused. The record is cleared after the wait, so the end event counted
        // below must come from StartAgainController.
        Step(120);
        events.entries.clear();
        r.ground->StartAgainController();
        EXPECT_FALSE(r.ground->IsCrouching());
        EXPECT_EQ(events.Count("crouchEnded"), 1);
        EXPECT_FALSE(Excluded(r, Crouchable));
        r.ground->Resume();
        Step(60);
        EXPECT_EQ(events.Count("crouchEnded"), 1) << "no stale timer fires later";
        r.ground->HandleInput(Crouch());
        EXPECT_TRUE(r.ground->IsCrouching());
        EXPECT_TRUE(Excluded(r, Crouchable));
    }
}

TEST_F(GroundMovementTest, SetPosMovesOnlyWhenRunningOrForced) {
    Rig r = BuildRig();
    // Initialize is called by hand and StartSystem is left for later, so the mover is set up but
    // not running and refuses the unforced call.
    r.manager->Initialize();
    r.ground->Initialize();
    auto near = [&](Engine::Vector3 expected) {
        EXPECT_NEAR(Pos(r).x, expected.x, 1e-4f);
        EXPECT_NEAR(Pos(r).y, expected.y, 1e-4f);
        EXPECT_NEAR(Pos(r).z, expected.z, 1e-4f);
    };
    r.ground->SetPos({0, 2, 5}, false);
    near({0, 0, 0});
    r.ground->SetPos({0, 2, 5}, true);
    near({0, 2, 5});
    r.ground->StartSystem();
    r.ground->SetPos({0, 2, 8}, false);
    near({0, 2, 8});
}

}  // namespace
}  // namespace CharacterCoreTests
