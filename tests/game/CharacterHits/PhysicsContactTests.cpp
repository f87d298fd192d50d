/*
 * Drives a real character capsule into obstacles, coins and triggers, and checks which events,
 * counters and parked objects come out. A test adds the capsule first, then places objects, lets
 * Runner move the controller or the magnet pull a coin, and steps a fixed number of frames. The
 * capsule has to exist before the first step, because Runner uses the controller it looks up
 * without a null check.
 */
#include <string>
#include <vector>

#include "HitsFixture.h"
#include "engine/physics/CharacterController.h"

using namespace HitsTests;

namespace {

// Moves the character's controller every frame from its Update, as the movers do.
class Runner : public Engine::Component {
public:
    // Displacement for one frame, not a speed: it goes to Move without being scaled by frame time,
    // so 0.2 over 20 frames asks for 4 units.
    Vector3 motion{};
    bool running = true;
    void Update() override {
        if (running) gameObject()->GetComponent<Engine::CharacterController>()->Move(motion);
    }
};

// The character's capsule as the scene builder makes it, wired into the manager.
class ContactTest : public HitsTest {
protected:
    // The centre at 0.8 is half the height of 1.6, so the capsule's bottom sits at the object's
    // origin. Change the two together, or the character floats or sinks.
    Engine::CharacterController* AddCapsule() {
        auto* controller = character->AddComponent<Engine::CharacterController>();
        controller->SetRadius(0.35f);
        controller->SetHeight(1.6f);
        controller->SetCenter({0, 0.8f, 0});
        controller->SetSkinWidth(0.02f);
        controller->SetSlopeLimit(50);
        controller->SetStepOffset(0);
        manager->SetReferences(controller, feet, nullptr, nullptr, nullptr, nullptr, nullptr, {});
        return controller;
    }
};

TEST_F(ContactTest, ARealCapsuleRunningIntoRealObstaclesIsJudgedByTheFaceItHits) {
    struct Row {
        const char* name;
        Vector3 start;
        Vector3 obstacle;
        Vector3 motion;
        Names expected;
    };
    // Each motion is long enough to reach its obstacle in 20 frames: 0.2 a frame asks for 4 units
    // against a box at 3. The last row also presses down 0.1 a frame to stay in contact while it
    // slides forward.
    const Row rows[] = {
        {"into the front", {0, 0, 0}, {0, 0, 3}, {0, 0, 0.2f}, {"Dead"}},
        {"into the left side", {0, 0, 0}, {2, 0, 0}, {0.1f, 0, 0}, {"HitLeft", "Slipped"}},
        {"into the right side", {0, 0, 0}, {-2, 0, 0}, {-0.1f, 0, 0}, {"HitRight", "Slipped"}},
        {"along the top", {0, 1.1f, -0.8f}, {0, 0, 0}, {0, -0.1f, 0.05f}, {}},
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        PlaceFeet(row.start);
        Engine::CharacterController* controller = AddCapsule();
        PlaceObstacle("Box", kBox, row.obstacle);
        // The run stops moving at death, as the run controller does.
        Runner* runner = character->AddComponent<Runner>();
        runner->motion = row.motion;
        Character::CharacterEvents::CharacterDead.Subscribe(*runner, [runner] { runner->running = false; });
        Step(20);
        EXPECT_EQ(events, row.expected) << row.name;
        if (row.expected.empty()) {
            EXPECT_TRUE(controller->isGrounded()) << row.name << ": it rests on the obstacle";
            // Unhindered, the slide goes from z -0.8 to 0.2, so passing -0.2 shows that the top
            // face did not stop it.
            EXPECT_GT(character->transform()->position().z, -0.2f) << row.name;
        }
    }
}

TEST_F(ContactTest, TheMagnetPullsACoinIntoTheCapsuleWhereTheTriggerPassCollectsItOnce) {
    AddCapsule();
    AddMagnet();
    // Coin and gem lie equally far out, on opposite sides and well beyond the 0.35 radius, so only
    // a pull can bring either to the capsule. The gem staying put shows that the magnet takes
    // coins alone.
    Level::Money* coin = PlaceMoney("Coin", kCoin, {1.2f, 0.8f, 0});
    Level::Money* gem = PlaceMoney("Gem", kGem, {-1.2f, 0.8f, 0});
    Step(120);
    EXPECT_EQ(events, Names{"CoinCollected"});
    EXPECT_EQ(collectables->CollectedCoins, 1);
    EXPECT_EQ(collectables->CollectedGem, 0);
    EXPECT_TRUE(Parked(coin));
    EXPECT_FALSE(Parked(gem));
    EXPECT_EQ(outlets.coinTexts, std::vector<int>{1});
}

TEST_F(ContactTest, TheTriggerPassRoutesPickUpsToTheCollectablesAndTutorialStepsToTheirStep) {
    AddCapsule();
    Level::Obstacle* pickUp = PlaceObstacle("PowerUp", kPowerUp, {0, 0, 2});
    Level::Obstacle* step = PlaceObstacle("Tutorial", kTutorial, {0, 0, 6});
    Runner* runner = character->AddComponent<Runner>();
    // 40 frames at 0.2 ask for 8 units, enough to pass both the pick-up at 2 and the tutorial step
    // at 6.
    runner->motion = {0, 0, 0.2f};
    Step(40);
    EXPECT_EQ(collectables->CollectedPowerUps, 1);
    EXPECT_TRUE(Parked(pickUp));
    ASSERT_EQ(outlets.activated.size(), 1u);
    EXPECT_EQ(outlets.activated[0],
              step->gameObject()->GetComponent<TulverminkRemaster::Gameplay::Tutorial::WaitForInputTutorialObject>());
    EXPECT_EQ(events, Names{});
}

}  // namespace
