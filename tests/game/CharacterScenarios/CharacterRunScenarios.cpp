#include <cmath>
#include "InGameLevelGeneration/Money.h"
#include <string>

#include "Camera/CameraFollow.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "CharacterScenarioTest.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBendController.h"

namespace CharacterScenarios {
namespace {

using Engine::KeyCode;

// One obstacle entry of a section, at a lane (-1, 0, 1) and a z inside the section.
std::string Obstacle(int id, const char* templatePath, int lane, float z) {
    return "{\"TemplateReference\": \"" + std::string(templatePath) + "\", \"ID\": " + std::to_string(id) +
           ", \"LocalPosition\": [" + std::to_string(2.5f * static_cast<float>(lane)) + ", 0, " + std::to_string(z) +
           "], \"VisualsCombined\": false, \"Type\": 0}";
}

std::string Money(int id, const char* templatePath, float x, float z, int amount) {
    return "{\"TemplateReference\": \"" + std::string(templatePath) + "\", \"ID\": " + std::to_string(id) +
           ", \"LocalPosition\": [" + std::to_string(x) + ", 0, " + std::to_string(z) +
           "], \"LineerAmount\": " + std::to_string(amount) + ", \"IsPolynomial\": false}";
}

std::string Section(int grids, const std::string& obstacles, const std::string& moneys = "") {
    return "{\"_gridAmount\": " + std::to_string(grids) +
           ", \"_hasSpecialEnvironment\": false, \"_specialEnvironment\": null, \"_obstacles\": [" + obstacles +
           "], \"_tutorialObstacles\": [], \"_moneys\": [" + moneys +
           "], \"bakedSectionVisualsTemplate\": null, \"_divideIndex\": []}";
}

constexpr const char* kBarrier = "templates/obstacles/Barrier.json";

class CharacterRunTest : public CharacterScenarioTest {
protected:
    // The nearest live obstacle of that name ahead of the character in `lane`.
    IGL::Obstacle* NextAhead(const std::string& name, int lane) const {
        IGL::Obstacle* best = nullptr;
        for (IGL::Obstacle* o : LiveObstacles(name)) {
            const Vector3 p = o->transform()->position();
            if (std::fabs(p.x - 2.5f * static_cast<float>(lane)) > 0.1f || p.z < Position().z) continue;
            if (!best || p.z < best->transform()->position().z) best = o;
        }
        return best;
    }
    // Steps until the character's z reaches `z`.
    void RunTo(float z) {
        ASSERT_TRUE(StepUntil([&] { return Position().z >= z; }, 30)) << "the character never reached z " << z;
    }
};

TEST_F(CharacterRunTest, KeysAndSwipesChangeLanesJumpAndCrouchWithTheTunedNumbers) {
    StartRun(Section(4, ""));
    const float z0 = Position().z;
    Step(30);
    EXPECT_NEAR(Position().z - z0, 10.0f * 31 / 60, 0.3f) << "runs at the tuned 10 u/s";

    // A key and a swipe each move one lane; the lane tween lands on the lane centre.
    Press(KeyCode::D);
    Step(20);
    EXPECT_EQ(Lane(), 1);
    EXPECT_NEAR(Position().x, 2.5f, 0.01f);
    Swipe({-40, 5});
    Step(20);
    EXPECT_EQ(Lane(), 0);
    EXPECT_NEAR(Position().x, 0.0f, 0.01f);
    Swipe({-40, 0});
    Swipe({-40, 0});  // lane -1 is the last one
    Step(20);
    EXPECT_EQ(Lane(), -1);
    EXPECT_NEAR(Position().x, -2.5f, 0.01f);

    // A jump peaks a little above the tuned 1.2 and lands about a second later.
    int grounded = 0;
    Ch::CharacterEvents::CharacterGrounded.Subscribe([&] { ++grounded; });
    const float ground = Position().y;
    Press(KeyCode::Space);
    EXPECT_TRUE(rig.groundMovement->IsJumping());
    float peak = ground;
    int frames = 0;
    while (rig.groundMovement->IsJumping() && frames < 120) {
        peak = std::max(peak, Position().y);
        Step();
        ++frames;
    }
    EXPECT_GT(peak - ground, 1.2f);
    EXPECT_LT(peak - ground, 1.7f);  // higher: gravity starts once the ground check lets go
    EXPECT_NEAR(frames / 60.0f, 1.0f, 0.12f);
    Step(20);  // the jump ends when the ground check first finds the road, a little above it
    EXPECT_NEAR(Position().y, ground, 0.01f);
    EXPECT_GE(grounded, 1);

    // A swipe down crouches for the tuned 0.8 s.
    Swipe({0, -40});
    EXPECT_TRUE(rig.groundMovement->IsCrouching());
    Step(40);
    EXPECT_TRUE(rig.groundMovement->IsCrouching());
    Step(12);
    EXPECT_FALSE(rig.groundMovement->IsCrouching());
    EXPECT_EQ(deaths, 0);
}

TEST_F(CharacterRunTest, TheCameraFollowsBehindAndAboveWithTheSidewaysDivider) {
    StartRun(Section(4, ""));
    Press(KeyCode::D);
    Step(240);
    const Vector3 cam = rig.camera->transform()->position();
    const Vector3 p = Position();
    EXPECT_NEAR(cam.x, p.x / 1.5f, 0.05f);
    EXPECT_NEAR(cam.y, p.y + 3.5f, 0.05f);
    EXPECT_NEAR(cam.z, p.z - 6.0f, 0.6f);  // the forward damping trails a little at speed
    EXPECT_NEAR(rig.worldBend->verticalOffset(), rig.feet->position().z, 1e-4f);
    EXPECT_NEAR(rig.ground->position().z, p.z, 0.5f);
}

TEST_F(CharacterRunTest, AFrontHitKillsAndTheNormalDeathCallsBackAfterItsAnimation) {
    StartRun(Section(4, Obstacle(1, kBarrier, 0, 10)));
    ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 10));
    EXPECT_TRUE(rig.manager->CharacterDead());
    const float z = Position().z;
    Step(60);
    EXPECT_EQ(deathCallbacks, 0);
    EXPECT_NEAR(Position().z, z, 1e-3f) << "the dead character stands still";
    Step(20);
    EXPECT_EQ(deathCallbacks, 1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(CharacterRunTest, ASideHitSlipsAndBouncesBackAndASecondOneKills) {
    // Two walls of barriers in the right lane, far enough apart for the slip guard to end.
    std::string walls;
    for (int i = 0; i < 3; ++i) walls += (i ? ", " : "") + Obstacle(1 + i, kBarrier, 1, 6.0f + i);
    for (int i = 0; i < 3; ++i) walls += ", " + Obstacle(4 + i, kBarrier, 1, 16.0f + i);
    StartRun(Section(5, walls));
    int slips = 0;
    Ch::CharacterEvents::CharacterSlipped.Subscribe([&] { ++slips; });

    IGL::Obstacle* first = NextAhead("Barrier", 1);
    ASSERT_NE(first, nullptr);
    RunTo(first->transform()->position().z - 0.3f);
    Press(KeyCode::D);
    Step(30);
    EXPECT_EQ(slips, 1);
    EXPECT_TRUE(rig.deadSensor->IsSlipped());
    EXPECT_EQ(Lane(), 0) << "bounced back to the middle";
    EXPECT_NEAR(Position().x, 0.0f, 0.05f);
    EXPECT_EQ(deaths, 0);

    IGL::Obstacle* second = NextAhead("Barrier", 1);
    ASSERT_NE(second, nullptr);
    RunTo(second->transform()->position().z - 0.3f);
    ASSERT_TRUE(rig.deadSensor->IsSlipped()) << "still inside the slip time";
    Press(KeyCode::D);
    ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 1));
    EXPECT_EQ(slips, 1);
}

TEST_F(CharacterRunTest, AnUndersideHitKillsWithTheAirDeath) {
    // A block hanging over the middle lane: running under it is fine, jumping into it is not.
    Engine::TemplateRegistry::LoadText("templates/scenario/Overhead.json", R"({
      "name": "Overhead", "components": [{"type": "Obstacle"}],
      "children": [{"name": "Hit", "layer": "Obstacle",
                    "components": [{"type": "BoxCollider", "center": [0, 3.1, 0], "size": [2, 1, 6]},
                                   {"type": "ObstaclePointer"}]}]})");
    StartRun(Section(4, Obstacle(1, "templates/scenario/Overhead.json", 0, 10)));
    IGL::Obstacle* overhead = NextAhead("Overhead", 0);
    ASSERT_NE(overhead, nullptr);
    RunTo(overhead->transform()->position().z - 1.0f);
    EXPECT_EQ(deaths, 0) << "running under it is fine";
    Press(KeyCode::Space);
    ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 1));
    // Stuck in the air for the stick time, then a fall to the road, then the callback.
    const float stuckY = Position().y;
    EXPECT_GT(stuckY, 0.8f);
    Step(25);
    EXPECT_NEAR(Position().y, stuckY, 1e-3f);
    const std::int64_t diedAt = Engine::Time::frameCount() - 25;
    ASSERT_TRUE(StepUntil([&] { return deathCallbacks > 0; }, 4));
    const float seconds = static_cast<float>(Engine::Time::frameCount() - diedAt) / 60.0f;
    EXPECT_GT(seconds, 1.5f + 0.2f);  // stick, fall, then the stick-to-fall delay
    EXPECT_LT(seconds, 2.5f);
    EXPECT_NEAR(Position().y, 0.02f, 0.01f);
}

TEST_F(CharacterRunTest, BeingHeldBackByAWallWithoutAnObstacleKillsAfterTheStuckTime) {
    Engine::TemplateRegistry::LoadText("templates/scenario/Wall.json", R"({
      "name": "Wall", "components": [{"type": "Obstacle"}],
      "children": [{"name": "Solid", "layer": "Default",
                    "components": [{"type": "BoxCollider", "center": [0, 1.5, 0], "size": [8, 3, 1]}]}]})");
    StartRun(Section(4, Obstacle(1, "templates/scenario/Wall.json", 0, 10)));
    ASSERT_TRUE(StepUntil([&] { return rig.controller->velocity().z < 1.0f && Position().z > 5; }, 10));
    const int stuckAt = static_cast<int>(Engine::Time::frameCount());
    ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 3));
    const float seconds = static_cast<float>(Engine::Time::frameCount() - stuckAt) / 60.0f;
    EXPECT_GT(seconds, 0.8f);  // counted from the last 0.5 of progress, just before the stop
    EXPECT_LT(seconds, 1.4f);
}

TEST_F(CharacterRunTest, CoinsGemsAndPowerPickUpsAreCollectedAndTheMagnetDrawsANearCoin) {
    const std::string obstacles = Obstacle(1, "templates/pickups/PowerUp.json", 0, 4);
    const std::string moneys = Money(2, "templates/coins/Coin.json", 0, 8, 5) + ", " +
                               Money(3, "templates/coins/Gem.json", 0, 18, 1) + ", " +
                               Money(4, "templates/coins/Coin.json", 0.95f, 22, 1) + ", " +
                               Money(5, "templates/coins/Coin.json", -2.2f, 22, 1);
    PatchGlobalData("_chanceOfPowerUp", 1.0);
    StartRun(Section(5, obstacles, moneys));
    auto* collected = rig.collectables;
    int coinEvents = 0;
    int gemEvents = 0;
    Ch::CharacterEvents::CoinCollected.Subscribe([&] { ++coinEvents; });
    Ch::CharacterEvents::GemCollected.Subscribe([&] { ++gemEvents; });
    RunTo(35);
    EXPECT_EQ(collected->CollectedPowerUps, 1);
    EXPECT_EQ(collected->CollectedGem, 1);
    EXPECT_EQ(gemEvents, 1);
    // Five in the lane and one drawn in from 0.95 to the side (out of the capsule's reach by itself);
    // the one 2.2 away stays where it is.
    EXPECT_EQ(collected->CollectedCoins, 6);
    EXPECT_EQ(coinEvents, 6);
    EXPECT_EQ(deaths, 0);
}

TEST_F(CharacterRunTest, ARevivalRunsThroughObstaclesUntilItsProtectionEnds) {
    std::string barriers;
    for (int i = 0; i < 8; ++i) barriers += (i ? ", " : "") + Obstacle(1 + i, kBarrier, 0, 4.0f + 10.0f * i);
    StartRun(Section(16, barriers));
    ASSERT_TRUE(StepUntil([&] { return deathCallbacks > 0; }, 10));
    rig.manager->HealPlayer();
    rig.deadSensor->Resume();
    rig.inputManager->Resume();
    speed->Resume();
    sections->Resume();
    EXPECT_TRUE(rig.manager->PowerUpUsing());
    EXPECT_TRUE(rig.manager->CharacterInvisibleForObstacles());
    EXPECT_TRUE(rig.shield->activeSelf());
    // 3 s of protection at 10 u/s pass two more barriers.
    const float healedAt = Position().z;
    Step(170);
    EXPECT_EQ(deaths, 1);
    EXPECT_GT(Position().z - healedAt, 20.0f);
    EXPECT_NEAR(Position().y, 0.0f, 0.05f) << "back on the road once ground returned";
    ASSERT_TRUE(StepUntil([&] { return deaths > 1; }, 3)) << "the next barrier kills again";
    EXPECT_FALSE(rig.manager->PowerUpUsing());
    EXPECT_FALSE(rig.shield->activeSelf());
}

}  // namespace
}  // namespace CharacterScenarios
