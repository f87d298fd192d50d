/*
 * Checks the fly mover from take-off to landing: the climb to height 4, lane switches in the air,
 * pausing, and the return to the ground mover. Both movers sit on one character with one of them
 * current, so a hand-over pauses the old one, calls StartAgainController on the new one and then
 * resumes it. The lane and TargetX are shared, so a switch made in flight still holds after the
 * landing.
 */
#include "CharacterCoreFixture.h"

namespace CharacterCoreTests {
namespace {

class FlyMovementTest : public CharacterCoreTest {
protected:
    // A run on the road, then the hand-over a flight makes: ground paused, fly current and running.
    Rig TakeOff() {
        AddRoad();
        Rig r = BuildRig();
        StartRun(r);
        Step(5);
        r.ground->Pause();
        r.fly->StartAgainController();
        r.fly->Resume();
        return r;
    }
};

TEST_F(FlyMovementTest, TakeOffClimbsToTheFlightHeightAndRunsOnWithTheFlagsIgnored) {
    Rig r = TakeOff();
    EXPECT_EQ(CharacterMovementAbstract::CurrentInstance(), r.fly);
    // StartAgainController itself counts as one move, which is the 1 that the lane test adds to
    // its counts.
    EXPECT_EQ(r.fly->TotalMoveCount(), 1);
    EXPECT_FLOAT_EQ(r.fly->TargetY(), Pos(r).y);  // the climb starts where the character is
    // Only the ground mover honours these.
    r.fly->DisableForwardMovement = true;
    r.fly->DisableGravity = true;
    float previousTargetY = r.fly->TargetY();
    float previousZ = Pos(r).z;
    // A frame moves the character to the target left by the frame before and then raises the
    // target, so y is compared with the value read before Step. Forward speed is 10 a second,
    // about 0.167 a frame, in spite of the flag set above.
    for (int frame = 1; frame <= 45; ++frame) {
        Step();
        EXPECT_NEAR(Pos(r).y, previousTargetY, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(Pos(r).z - previousZ, 10.0f / 60.0f, 1e-4f) << "frame " << frame;
        EXPECT_GE(r.fly->TargetY(), previousTargetY);
        previousTargetY = r.fly->TargetY();
        previousZ = Pos(r).z;
    }
    EXPECT_FLOAT_EQ(r.fly->TargetY(), 4.0f);
    EXPECT_NEAR(Pos(r).y, 4.0f, 1e-3f);
    EXPECT_FALSE(r.fly->IsJumping() || r.fly->IsFalling() || r.fly->IsGrounded() || r.fly->IsCrouching());
    EXPECT_EQ(r.fly->VerticalVelocity(), 0.0f);
    EXPECT_EQ(r.fly->JumpStartPoint(), (Engine::Vector3{0, 0, 0}));
}

TEST_F(FlyMovementTest, LaneSwitchesInTheAirRaiseNoCrouchEndAndWorkEvenWhilePaused) {
    struct Row {
        const char* presses;
        bool paused;
        int lane;
        std::vector<std::string> moves;
    };
    // A press against the outer lane raises no event and adds no move: "RRL" goes from 0 to 1,
    // stays there, then returns to 0. "LRR" makes three moves, so its count is 1 + 3 = 4.
    const Row rows[] = {
        {"L", false, -1, {"left 0 -1"}},
        {"LL", false, -1, {"left 0 -1"}},
        {"RRL", false, 0, {"right 0 1", "left 1 0"}},
        {"LRR", true, 1, {"left 0 -1", "right -1 0", "right 0 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.presses);
        Fresh();
        Rig r = TakeOff();
        if (row.paused) r.fly->Pause();
        events.entries.clear();
        for (const char* p = row.presses; *p; ++p) {
            if (*p == 'L')
                r.fly->HandleWantToGoLeftInput();
            else
                r.fly->HandleWantToGoRightInput();
            // 20 frames finish the slide, so x can be compared with the lane: lane -1 gives -2.5.
            // The paused row runs no frames, so its position is not checked.
            if (!row.paused) Step(20);
        }
        EXPECT_EQ(events.Moves(), row.moves);
        EXPECT_EQ(r.manager->CurrentLane(), row.lane);
        EXPECT_EQ(r.fly->TotalMoveCount(), 1 + static_cast<int>(row.moves.size()));
        if (!row.paused) {
            EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, 2.5f * row.lane);
            EXPECT_NEAR(Pos(r).x, 2.5f * row.lane, 1e-3f);
        }
    }
}

TEST_F(FlyMovementTest, PauseHoldsTheClimbAndTheSlideUntilResumed) {
    Rig r = TakeOff();
    r.fly->HandleWantToGoRightInput();
    Step(6);
    r.fly->Pause();
    const float targetY = r.fly->TargetY();
    const float targetX = CharacterMovementAbstract::TargetX;
    const Engine::Vector3 at = Pos(r);
    // Makes sure the pause falls in mid-climb. At the final height the checks below would pass
    // even if Pause did nothing.
    ASSERT_GT(targetY, 0.5f);
    ASSERT_LT(targetY, 4.0f);
    Step(60);
    EXPECT_FLOAT_EQ(r.fly->TargetY(), targetY);
    EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, targetX);
    EXPECT_EQ(Pos(r), at);
    r.fly->Resume();
    Step(40);
    EXPECT_FLOAT_EQ(r.fly->TargetY(), 4.0f);
    EXPECT_FLOAT_EQ(CharacterMovementAbstract::TargetX, 2.5f);
}

TEST_F(FlyMovementTest, LandingHandsBackToTheGroundMoverWhichFallsToTheRoad) {
    Rig r = TakeOff();
    r.fly->HandleWantToGoLeftInput();
    Step(60);
    const int groundMoves = r.ground->TotalMoveCount();
    r.fly->Pause();
    r.ground->StartAgainController();
    r.ground->Resume();
    EXPECT_EQ(CharacterMovementAbstract::CurrentInstance(), r.ground);
    EXPECT_EQ(r.ground->TotalMoveCount(), groundMoves + 1);
    events.entries.clear();
    const float z = Pos(r).z;
    // 90 frames of 10 / 60 each make the 15 units checked below, so the fall to the road costs no
    // forward speed.
    Step(90);
    EXPECT_EQ(events.Count("fall"), 1);
    EXPECT_TRUE(r.ground->IsGrounded());
    EXPECT_NEAR(Pos(r).y, 0.0f, 0.05f);
    EXPECT_NEAR(Pos(r).x, -2.5f, 1e-3f);
    EXPECT_NEAR(Pos(r).z - z, 15.0f, 1e-2f);
}

}  // namespace
}  // namespace CharacterCoreTests
