/*
 * Checks how a killed character comes to rest and when the death callback arrives. A death on the
 * road keeps the character still until the callback; a death in the air holds it in place, lets it
 * fall, and calls back a fixed time after the landing or the longest fall time. A death in flight
 * first ends the power, which hands control from the fly pair to the ground pair, and then goes
 * the air way. The rig needs the animation controllers because they carry the delays, which are
 * measured in frames, 60 to a second.
 */
#include "CharacterCoreFixture.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"

namespace CharacterCoreTests {
namespace {

std::vector<std::string> powerLog;

// Ends a flight the way the fly power's landing does: the ground pair takes over, running.
class HandBackFlyPower : public TulverminkFlyPower {
public:
    void UsePowerUp() override { powerLog.push_back("use"); }
    // Needs the fly pair to be current. CurrentInstance means that pair in the two Pause calls;
    // StartAgainController then makes the ground pair current, and the two Resume calls reach the
    // ground pair. Resuming before the switch would set the flight going again. The log entry
    // notes whether death had already disabled gravity at this point.
    void EndNow() override {
        auto* mover = CharacterMovementAbstract::CurrentInstance();
        powerLog.push_back(std::string("end now, death flags ") + (mover && mover->DisableGravity ? "on" : "off"));
        CharacterMovementAbstract::CurrentInstance()->Pause();
        CharacterAnimationControllerAbstract::CurrentInstance()->Pause();
        CharacterGroundMovement::Instance()->StartAgainController();
        CharacterGroundAnimationController::Instance()->StartAgainController();
        CharacterMovementAbstract::CurrentInstance()->Resume();
        CharacterAnimationControllerAbstract::CurrentInstance()->Resume();
    }
};

class DeathTest : public CharacterCoreTest {
protected:
    void SetUp() override {
        CharacterCoreTest::SetUp();
        powerLog.clear();
    }
    void AddPowers(Rig& r) override {
        r.flyPower = r.character->AddComponent<HandBackFlyPower>();
        r.vikingPower = r.character->AddComponent<VikingPower>();
        r.vegaPower = r.character->AddComponent<VegaPower>();
    }
    // The run start with both animation controllers, which carry out the death's delays.
    Rig StartWithAnimation() {
        // Kept in a member so that a row can remove the road under a jumping character.
        road = AddRoad();
        Rig r = BuildRig();
        groundAnimation = r.character->AddComponent<CharacterGroundAnimationController>();
        flyAnimation = r.character->AddComponent<CharacterFlyAnimationController>();
        groundAnimation->Initialize();
        flyAnimation->Initialize();
        StartRun(r);
        // The ground controller is made current and the fly one paused before either system
        // starts, so just one of them runs from the first frame.
        groundAnimation->StartAgainController();
        flyAnimation->Pause();
        flyAnimation->StartSystem();
        groundAnimation->StartSystem();
        Step(3);
        return r;
    }
    Engine::GameObject* road = nullptr;
    CharacterGroundAnimationController* groundAnimation = nullptr;
    CharacterFlyAnimationController* flyAnimation = nullptr;
};

TEST_F(DeathTest, DeathTakesTheAirOrNormalWayAndCallsBackAfterItsAnimationDelay) {
    enum class Before { Running, TakingOff, Rising, Falling, OverAGap, PausedDuringTheStick };
    struct Row {
        const char* name;
        Before before;
        bool air;
    };
    // Jumping or falling at the moment of the kill selects the air way, even one frame after
    // take-off with the road still touched. Only the running row dies the normal way.
    const Row rows[] = {
        {"running", Before::Running, false},
        {"just taken off, still touching the road", Before::TakingOff, true},
        {"rising", Before::Rising, true},
        {"falling", Before::Falling, true},
        {"over a gap: the fall ends at the longest fall time", Before::OverAGap, true},
        {"game paused during the stick", Before::PausedDuringTheStick, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        Rig r = StartWithAnimation();
        if (row.before != Before::Running) r.ground->HandleInput(Jump());
        if (row.before == Before::TakingOff) Step(1);
        // The jump still rises after 15 frames and falls after 45. The assert below confirms that
        // the row really reached the air.
        if (row.before == Before::Rising || row.before == Before::OverAGap || row.before == Before::PausedDuringTheStick)
            Step(15);
        if (row.before == Before::Falling) Step(45);
        if (row.before == Before::OverAGap) road->SetActive(false);
        ASSERT_EQ(r.ground->IsJumping() || r.ground->IsFalling(), row.air);

        int calledAt = -1;
        int frame = 0;
        // Stores the frame in which the callback comes. A call from inside KillPlayer would store
        // 0 and fail the later check for a value above 0.
        r.manager->KillPlayer([&] { calledAt = frame; });
        EXPECT_TRUE(r.manager->CharacterDead());
        EXPECT_TRUE(r.ground->DisableGravity && r.ground->DisableForwardMovement && r.ground->DisableHorizontalMovement);
        EXPECT_EQ(Excluded(r, Obstacle), row.air) << "only the air death lets obstacles through";
        // Paused right after the kill and resumed at frame 40, past the end of the stick at 30.
        // Gravity must still come back on at 30, though the paused mover can use it only from 40
        // on.
        if (row.before == Before::PausedDuringTheStick) {
            timers->PauseAllTimers();
            r.ground->Pause();
            groundAnimation->Pause();
        }

        const Engine::Vector3 start = Pos(r);
        int dropAt = -1, landedAt = -1;
        for (frame = 1; frame <= 400 && calledAt < 0; ++frame) {
            Step();
            if (dropAt < 0 && !r.ground->DisableGravity) dropAt = frame;
            if (dropAt < 0) {
                EXPECT_EQ(Pos(r), start) << "stuck in place, frame " << frame;
            }
            if (row.before == Before::PausedDuringTheStick && frame == 40) {
                timers->ResumeAllTimers();
                r.ground->Resume();
                groundAnimation->Resume();
            }
            // Landing counts only after the drop, because a character killed just after take-off
            // may still report the road as touched.
            if (landedAt < 0 && dropAt > 0 && r.ground->IsGrounded()) landedAt = frame;
        }
        ASSERT_GT(calledAt, 0);
        EXPECT_TRUE(r.ground->DisableForwardMovement && r.ground->DisableHorizontalMovement);
        // 1.2 s are 72 frames. Gravity stays disabled on this way, so dropAt keeps its -1 and the
        // position does not change.
        if (!row.air) {
            EXPECT_EQ(dropAt, -1);
            EXPECT_NEAR(calledAt, 72, 1);  // "Normal_Dead" and its 1.2 s
            EXPECT_EQ(Pos(r), start);
            continue;
        }
        // The stick's wait runs on scaled time, so the game's pause does not hold it.
        EXPECT_NEAR(dropAt, 30, 1);
        // With the road gone there is no landing to wait for, so the limit ends the fall at frame
        // 150 and the callback follows near 210. The depth shows that the character really fell.
        if (row.before == Before::OverAGap) {
            EXPECT_EQ(landedAt, -1);
            EXPECT_NEAR(calledAt, 30 + 120 + 60, 2);  // the 2 s fall limit, then the 1.0 s to the callback
            EXPECT_LT(Pos(r).y, -10.0f);
        } else {
            // The callback comes 60 frames after touchdown, whatever the height of the fall. x and
            // z hold because the forward and horizontal flags stay set.
            ASSERT_GT(landedAt, 0);
            EXPECT_NEAR(calledAt - landedAt, 60, 2);
            EXPECT_NEAR(Pos(r).x, start.x, 1e-4f);
            EXPECT_NEAR(Pos(r).z, start.z, 1e-4f);
        }
    }
}

TEST_F(DeathTest, DeathInFlightLandsThePowerFirstAndStillCallsBack) {
    Rig r = StartWithAnimation();  // no selected-character outlet: id 1, the fly power
    ASSERT_EQ(r.manager->CurrentPowerUp(), r.flyPower);
    // Take off as the fly power does.
    r.ground->Pause();
    groundAnimation->Pause();
    r.fly->StartAgainController();
    flyAnimation->StartAgainController();
    r.fly->Resume();
    flyAnimation->Resume();
    Step(60);
    ASSERT_NEAR(Pos(r).y, 4.0f, 1e-2f);

    int calledAt = -1;
    int frame = 0;
    r.manager->KillPlayer([&] { calledAt = frame; });
    // The power has to end before death sets its flags. Set earlier, they would land on the fly
    // mover, which ignores them, and the ground mover would take over without them.
    EXPECT_EQ(powerLog, (std::vector<std::string>{"end now, death flags off"}));
    EXPECT_EQ(CharacterMovementAbstract::CurrentInstance(), r.ground);
    EXPECT_TRUE(r.ground->DisableGravity && r.ground->DisableForwardMovement && r.ground->DisableHorizontalMovement);
    EXPECT_TRUE(Excluded(r, Obstacle));

    const float z = Pos(r).z;
    int dropAt = -1, landedAt = -1;
    for (frame = 1; frame <= 400 && calledAt < 0; ++frame) {
        Step();
        if (dropAt < 0 && !r.ground->DisableGravity) dropAt = frame;
        if (landedAt < 0 && dropAt > 0 && r.ground->IsGrounded()) landedAt = frame;
    }
    ASSERT_GT(calledAt, 0) << "the run must hear that the death is over";
    EXPECT_NEAR(dropAt, 30, 1);
    ASSERT_GT(landedAt, dropAt);
    EXPECT_NEAR(calledAt - landedAt, 60, 2);
    EXPECT_NEAR(Pos(r).z, z, 1e-4f) << "no longer carried forward by the fly mover";
    EXPECT_LT(Pos(r).y, 0.5f);
}

}  // namespace
}  // namespace CharacterCoreTests
