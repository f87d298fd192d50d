/*
 * Flies the character along a one-section track and checks the fly power from take-off to the end
 * of the shield that follows it. StartRun builds the world, a use through the F key or the manager
 * starts the flight, and frames are stepped until the power's timers or a death end it. Results
 * are read from the rig and from what the fixture records, above all the frame numbers in
 * powerEnds. An undisturbed flight raises CharacterPowerUpEnded twice, at the landing and when the
 * shield goes. The last test counts heap allocations, so the order of its statements matters.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PowersFixture.h"
#include "engine/anim/Animator.h"
#include "engine/content/TemplateRegistry.h"

namespace CharacterPowers {
namespace {

using Engine::KeyCode;

class FlyPowerTest : public PowersTest {};

// Follows one flight by frame number at 60 frames a second: use at 0, landing near 300, end of the
// shield near 420. The same flags are read at each point because some change at the landing and
// others have to hold until the second end.
TEST_F(FlyPowerTest, AFlightClimbsLandsUnderAShortShieldAndEndsTwice) {
    StartRun(Section(4, "", CoinRow(1, 0, 18, 1)));
    Engine::Animator* animator = rig.skinManager->Animator();
    // The log must be on before the use, since the landing's animator calls are searched for in it
    // further down.
    animator->SetCallLogEnabled(true);
    // A crouch held into the take-off must not outlast the flight.
    Swipe({0, -40});
    ASSERT_TRUE(rig.groundMovement->IsCrouching());
    int crouchEnds = 0;
    Ch::CharacterEvents::CharacterCrouchEnded.Subscribe([&] { ++crouchEnds; });

    UsePowerWithKey();
    // Press steps the frame that holds the key down, so the current frame is the one of the use.
    const std::int64_t usedAt = Frame();
    EXPECT_FALSE(rig.collectables->IsPowerUpActive) << "the charge is spent";
    EXPECT_EQ(audio.uses, 1);
    EXPECT_TRUE(rig.flyPower->IsFlying());
    EXPECT_TRUE(rig.manager->PowerUpUsing());
    EXPECT_TRUE(rig.manager->CharacterGroundInvisible());
    EXPECT_TRUE(rig.manager->CharacterInvisibleForObstacles());
    EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.flyMovement);
    EXPECT_EQ(Ch::CharacterAnimationControllerAbstract::CurrentInstance(), rig.flyAnimation);
    // The ground movement is paused, not removed: the landing resumes this same object and pauses
    // the fly movement instead.
    EXPECT_TRUE(rig.groundMovement->IsPaused());
    EXPECT_EQ(rig.cameraFollow->CurrentCameraSettings(), FlyCamera());
    ASSERT_EQ(hud.calls.size(), 1u);
    EXPECT_FLOAT_EQ(hud.calls[0].duration, 5.0f);
    EXPECT_EQ(hud.calls[0].icon, IconPath("fly"));
    EXPECT_EQ(hud.calls[0].afterIcon, IconPath("guard"));
    EXPECT_FALSE(rig.flyPower->TrailGroups().empty());

    // One second of the five: long enough for the climb to be over, too early for the landing.
    Step(60);
    EXPECT_NEAR(Position().y, 4.0f, 0.01f) << "at the flight height";
    EXPECT_TRUE(powerEnds.empty());

    // Landing, five seconds after the take-off.
    ASSERT_TRUE(StepUntil([&] { return !powerEnds.empty(); }, 5));
    // 5 s at 60 frames a second are 300 frames; one frame of slack covers a timer that expires
    // between two frames.
    EXPECT_NEAR(static_cast<double>(powerEnds[0] - usedAt), 300, 1);
    EXPECT_FALSE(rig.flyPower->IsFlying());
    EXPECT_TRUE(rig.flyPower->IsProtected());
    EXPECT_TRUE(rig.flyPower->TrailGroups().empty());
    EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.groundMovement);
    EXPECT_EQ(Ch::CharacterAnimationControllerAbstract::CurrentInstance(), rig.groundAnimation);
    EXPECT_TRUE(rig.flyMovement->IsPaused());
    EXPECT_FALSE(rig.groundMovement->IsPaused());
    EXPECT_EQ(rig.cameraFollow->CurrentCameraSettings(), GroundCamera());
    // Here the two kinds of invisibility part: the one for the ground ends with the flight, the
    // one for obstacles lasts as long as the shield.
    EXPECT_FALSE(rig.manager->CharacterGroundInvisible());
    EXPECT_TRUE(rig.manager->CharacterInvisibleForObstacles());
    EXPECT_TRUE(rig.manager->PowerUpUsing());
    EXPECT_TRUE(rig.shield->activeSelf());
    EXPECT_TRUE(rig.vegaShield->IsActive());
    ASSERT_EQ(hud.calls.size(), 2u);
    EXPECT_FLOAT_EQ(hud.calls[1].duration, 2.0f);
    EXPECT_EQ(hud.calls[1].icon, IconPath("guard"));
    EXPECT_EQ(hud.calls[1].afterIcon, IconPath("fly"));
    // The crouch was begun before the take-off; by now it must be over and its end raised exactly
    // once.
    EXPECT_FALSE(rig.groundMovement->IsCrouching());
    EXPECT_EQ(crouchEnds, 1);
    const std::vector<std::string> landingCalls = {"SetBool Fall_To_Run false", "SetBool Switch_Lane_To_Run false",
                                                   "SetBool Stick_Dead_To_Fall false", "SetTrigger Falling"};
    const auto& calls = animator->callLog();
    // The search wants the four calls next to each other and in this order, but allows other calls
    // before and after them.
    EXPECT_NE(std::search(calls.begin(), calls.end(), landingCalls.begin(), landingCalls.end()), calls.end());

    // The fall from the flight height ends well inside the shield's time.
    ASSERT_TRUE(StepUntil([&] { return rig.groundMovement->IsGrounded(); }, 1.5f));
    EXPECT_TRUE(rig.flyPower->IsProtected());

    // The shield's end, two seconds after the landing, is the second end of the flight.
    ASSERT_TRUE(StepUntil([&] { return powerEnds.size() == 2; }, 2));
    EXPECT_NEAR(static_cast<double>(powerEnds[1] - powerEnds[0]), 120, 1);
    EXPECT_FALSE(rig.manager->PowerUpUsing());
    EXPECT_FALSE(rig.manager->CharacterInvisibleForObstacles());
    EXPECT_FALSE(rig.shield->activeSelf());
    EXPECT_FALSE(rig.vegaShield->IsActive());
    // Three more seconds would show a leftover timer as a third end or a third HUD call.
    Step(180);
    EXPECT_EQ(powerEnds.size(), 2u);
    EXPECT_EQ(hud.calls.size(), 2u);
    EXPECT_EQ(deaths, 0);
}

// Scripts the random lane so that the whole trail lies either beside the character or in its own
// lane, then accounts for all 34 coins as collected or returned.
TEST_F(FlyPowerTest, TrailCoinsInTheCharactersLaneAreCollectedAndTheRestGoBackAtLanding) {
    struct Row {
        const char* name;
        int lane;  // of every run of the trail
    };
    const Row rows[] = {
        {"the trail beside the character: every coin goes back at landing", 1},
        {"the trail in the character's lane: caught in flight at the coins' height", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        // The track's own coin is at x -2.5, the left lane, out of reach of a character in the
        // middle, so the collected count rises by trail coins alone.
        StartRun(Section(4, "", CoinRow(1, -2.5f, 18, 1)));
        const int coinsBefore = rig.collectables->CollectedCoins;
        // 10 u/s for 5 s over 1.5 spacings: 33.3 slots, six runs of 5 and the 3.3 left.
        for (int i = 0; i < 8; ++i) Engine::Random::ScriptInts({row.lane});
        for (int i = 0; i < 8; ++i) Engine::Random::ScriptFloats({5.0f});
        rig.collectables->IsPowerUpActive = true;
        rig.manager->UsePowerUp();
        // Eight scripted draws of each kind cover the seven runs; clearing the rest keeps it from
        // steering later random draws.
        Engine::Random::ClearScript();
        const std::vector<IGL::Money*> laid = TrailCoins();
        // Six runs of 5 make 30 coins, and the 3.3 slots left take 4 more.
        ASSERT_EQ(laid.size(), 34u);

        // Each frame, the coins still out; the last list before the landing is what it returns.
        std::vector<Engine::Ref<IGL::Money>> out;
        while (rig.flyPower->IsFlying() && Frame() < 2000) {
            out.clear();
            // Refs are kept instead of plain pointers so that IsAlive can be asked after the
            // landing.
            for (IGL::Money* coin : TrailCoins()) out.emplace_back(coin);
            Step();
        }
        ASSERT_FALSE(rig.flyPower->IsFlying());
        const int collected = rig.collectables->CollectedCoins - coinsBefore;
        EXPECT_EQ(collected + static_cast<int>(out.size()), 34) << "every trail coin is collected or returned";
        if (row.lane == 0) {
            // 34 less 30 leaves room for four misses at the start of the trail.
            EXPECT_GE(collected, 30) << "only coins passed during the climb are missed";
        } else {
            EXPECT_EQ(collected, 0);
        }
        const Vector3 park = providers.Moneys.NonSeenPosition();
        for (const auto& coin : out) {
            // A returned coin goes on existing: it is parked at the provider's unseen position
            // with its spin stopped, not destroyed.
            ASSERT_TRUE(coin.IsAlive());
            EXPECT_NEAR((coin->transform()->position() - park).magnitude(), 0.0f, 1e-3f);
            EXPECT_FALSE(coin->IsRotating());
        }
    }
}

// Kills the character in the air with a wall that only a flight can hit. The collider is centred
// at y 5 and 4 high, so it spans y 3 to 7: the flight height of 4 is inside it, the road is not.
TEST_F(FlyPowerTest, ADeathInFlightLandsAtOnceAndTheRunHearsOfIt) {
    // A wall at the flight height: the track below is clear, the air is not.
    Engine::TemplateRegistry::LoadText("templates/powers/SkyWall.json", R"({
      "name": "SkyWall", "components": [{"type": "Obstacle"}],
      "children": [{"name": "Hit", "layer": "Obstacle",
                    "components": [{"type": "BoxCollider", "center": [0, 5, 0], "size": [2, 4, 1]},
                                   {"type": "ObstaclePointer"}]}]})");
    // The revival's protection ends one second into the flight, and with it the flight's own.
    PatchCharacterSettings({{"_afterDeadGuardDuration", 1.0}});
    // The template has to be registered and the settings patched by now, because StartRun loads
    // the section that names the wall and builds the rig.
    StartRun(Section(3, ObstacleEntry(1, "templates/powers/SkyWall.json", 0, 7), CoinRow(2, 2.5f, 2, 1)));
    bool flyingAtDeath = false;
    // onDeath runs ahead of KillPlayer, so it still sees the state in which the death struck.
    onDeath = [&] { flyingAtDeath = rig.flyPower->IsFlying(); };

    rig.manager->HealPlayer();
    rig.collectables->IsPowerUpActive = true;
    rig.manager->UsePowerUp();
    ASSERT_EQ(hud.calls.size(), 2u) << "the revival's, then the flight's";
    // Four seconds are less than the flight's five, so a death within them cannot come after a
    // normal landing.
    ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 4)) << "a sky wall after the protection kills";
    EXPECT_TRUE(flyingAtDeath);
    const Vector3 diedAt = Position();
    EXPECT_GT(diedAt.y, 3.5f);

    // Landed at once, without the shield after a landing.
    EXPECT_FALSE(rig.flyPower->IsFlying());
    EXPECT_FALSE(rig.flyPower->IsProtected());
    EXPECT_TRUE(rig.flyPower->TrailGroups().empty());
    EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.groundMovement);
    EXPECT_EQ(Ch::CharacterAnimationControllerAbstract::CurrentInstance(), rig.groundAnimation);
    EXPECT_EQ(rig.cameraFollow->CurrentCameraSettings(), GroundCamera());
    EXPECT_FALSE(rig.manager->CharacterGroundInvisible());
    EXPECT_FALSE(rig.shield->activeSelf());
    EXPECT_EQ(hud.calls.size(), 2u);
    // One end instead of the usual two, as no shield follows this landing.
    EXPECT_EQ(powerEnds.size(), 1u);

    // The air death: stuck, then a straight drop to the road, then the callback.
    ASSERT_TRUE(StepUntil([&] { return deathCallbacks > 0; }, 5)) << "the run must hear that the death is over";
    EXPECT_NEAR(Position().y, 0.02f, 0.02f);
    // The z of the death must be kept while falling, which is what makes the drop a straight one.
    EXPECT_NEAR(Position().z, diedAt.z, 0.05f);

    // The flight's landing timer went with it: nothing lands or ends later.
    Step(360);
    EXPECT_EQ(powerEnds.size(), 1u);
    EXPECT_EQ(hud.calls.size(), 2u);
    EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.groundMovement);
    EXPECT_EQ(deathCallbacks, 1);
    EXPECT_EQ(deaths, 1);
}

// Repeats the flight three times in one world. The first may allocate; the second and third must
// take off and land without touching the heap.
TEST_F(FlyPowerTest, AWarmTakeOffAndLandingAllocateNothing) {
    StartRun(Section(4, "", CoinRow(1, -2.5f, 18, 1)));
    // The recording HUD keeps its calls as strings; the game's does not.
    Ch::CharacterOutlets::SetHud(nullptr);
    // The first flight warms the pools that the trail, its spin delays and the timers draw on.
    for (int flight = 0; flight < 3; ++flight) {
        SCOPED_TRACE(flight);
        Engine::Random::ScriptInts({1, -1, 1, -1, 1, -1, 1, -1});
        rig.collectables->IsPowerUpActive = true;
        // Scripting the draws may allocate, so the count is taken after it, and nothing but the
        // use stands between the two readings.
        const std::uint64_t before = TestSupport::AllocationCount();
        rig.manager->UsePowerUp();
        const std::uint64_t takeOff = TestSupport::AllocationCount() - before;
        Engine::Random::ClearScript();
        // Run lengths are not scripted here, only lanes, yet the total has to come to 34 in each
        // flight. TrailCoins builds a vector, so it is called outside the measured spans.
        ASSERT_EQ(TrailCoins().size(), 34u);

        std::uint64_t landingFrame = 0;
        while (rig.flyPower->IsFlying() && Frame() < 5000) {
            const std::uint64_t frameStart = TestSupport::AllocationCount();
            Step();
            // Overwritten each frame, so after the loop it holds the count of the frame that
            // landed. The fixture reserves powerEnds up front, which keeps its own recording out
            // of this number.
            landingFrame = TestSupport::AllocationCount() - frameStart;
        }
        ASSERT_FALSE(rig.flyPower->IsFlying());
        if (flight > 0) {
            EXPECT_EQ(takeOff, 0u);
            EXPECT_EQ(landingFrame, 0u);
        }
        // Waits for the shield to run out, so that the next round is a fresh use and not one on
        // top of a running power.
        ASSERT_TRUE(StepUntil([&] { return !rig.flyPower->IsProtected(); }, 3));
    }
}

}  // namespace
}  // namespace CharacterPowers
