#include <string>

#include "CameraTestSupport.h"

using namespace CameraTests;

namespace {

class WorldFollowerTest : public CameraTest {};

// The followers were created before the character, so only LateUpdate sees this frame's move:
// their values match the character's on the frame it moved.
TEST_F(WorldFollowerTest, WhilePausedTheBendFollowsTheFeetAndTheGroundAndCameraStay) {
    LoadCameraSettings({}, FlySetUp());
    StartRun();
    feet->SetLocalPosition({0, 0, 0.4f});
    mover->forwardSpeed = 10;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float z = character->transform()->position().z;
        ASSERT_FLOAT_EQ(bendController->verticalOffset(), z + 0.4f) << "frame " << frame;
        ASSERT_FLOAT_EQ(bendController->horizontalOffset(), z + 0.4f) << "frame " << frame;
        ASSERT_EQ(ground->position(), Vector3(0, -0.5f, z)) << "frame " << frame;
    }

    // The run pauses; the mover here keeps going so that following can be seen at all.
    follow->Pause();
    groundManager->Pause();
    const Vector3 groundWhenPaused = ground->position();
    const Vector3 cameraWhenPaused = CameraPosition();
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float z = character->transform()->position().z;
        ASSERT_FLOAT_EQ(bendController->verticalOffset(), z + 0.4f) << "frame " << frame;
        ASSERT_FLOAT_EQ(bendController->horizontalOffset(), z + 0.4f) << "frame " << frame;
        ASSERT_EQ(ground->position(), groundWhenPaused) << "frame " << frame;
        ASSERT_EQ(CameraPosition(), cameraWhenPaused) << "frame " << frame;
    }

    // Resumed, both go on from where they are.
    follow->Resume();
    groundManager->Resume();
    Step();
    EXPECT_EQ(ground->position(), Vector3(0, -0.5f, character->transform()->position().z));
    EXPECT_GT(CameraPosition().z, cameraWhenPaused.z);
}

TEST_F(WorldFollowerTest, NothingFollowsBeforeTheRunStarts) {
    LoadCameraSettings({}, FlySetUp());
    manager->Initialize();
    follow->Initialize();
    curved->Initialize();
    groundManager->Initialize();
    follow->UseGroundCameraSettings();
    const Vector3 cameraAtStart = CameraPosition();
    mover->forwardSpeed = 10;
    Step(20);
    EXPECT_EQ(bendController->verticalOffset(), 0.0f);
    EXPECT_EQ(ground->position(), Vector3(0, -0.5f, 0));
    EXPECT_EQ(CameraPosition(), cameraAtStart);
    EXPECT_GT(character->transform()->position().z, 3.0f);
}

TEST_F(WorldFollowerTest, ASecondCurvedWorldManagerOnlyLogsAndTheFirstStays) {
    curved->Initialize();
    auto* second = Engine::GameObject::Create("SecondBend")->AddComponent<CurvedWorldManager>();
    second->Initialize();
    EXPECT_EQ(log.Count("There can be only one CurvedWorldManager!"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    Step();
    EXPECT_EQ(CurvedWorldManager::Instance(), curved);
    EXPECT_TRUE(Engine::Ref<CurvedWorldManager>(second).IsAlive());  // logged, not destroyed

    // One destroyed with an earlier scene counts as none.
    Engine::Destroy(curved->gameObject());
    Step();
    EXPECT_EQ(CurvedWorldManager::Instance(), nullptr);
    log.Clear();
    second->Initialize();
    EXPECT_EQ(CurvedWorldManager::Instance(), second);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
