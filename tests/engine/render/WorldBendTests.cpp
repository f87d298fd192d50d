/*
 * Checks the bending of world points with their distance ahead along z. Each axis has its own
 * offset, and the shift is the curvature times the square of the distance past that offset: down
 * for the vertical bend, along x for the horizontal one. Current() gives the bend of the active
 * controller, or one that changes nothing when there is none.
 */
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBendController.h"

using namespace Engine;

namespace {

class WorldBendTest : public TestSupport::EngineTest {};

TEST_F(WorldBendTest, AVertexAtTheFeetStaysAndOneAHundredAheadDrops) {
    auto* bend = GameObject::Create("Curved")->AddComponent<WorldBendController>();
    const float feetZ = 37.0f;
    bend->SetVerticalOffset(feetZ);
    bend->SetHorizontalOffset(feetZ);
    const float kv = RenderSettings::Current().verticalBendCurvature();
    const float kh = RenderSettings::Current().horizontalBendCurvature();
    // The literal -15 below depends on this default: 0.0015 times 100 squared is 15.
    ASSERT_FLOAT_EQ(kv, 0.0015f);

    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{1, 2, feetZ}, {1, 2, feetZ}},                                    // at the feet
        {{-2.5f, 0, feetZ - 30}, {-2.5f, 0, feetZ - 30}},                  // behind: not bent
        {{0, 0, feetZ + 100}, {kh * 100 * 100, -15.0f, feetZ + 100}},      // 100 ahead: 100² Kv
        {{2.5f, 1, feetZ + 10}, {2.5f + kh * 100, 1 - kv * 100, feetZ + 10}},
    };
    for (const Case& c : cases) {
        const Vector3 p = bend->BendPoint(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4f) << c.in;
        EXPECT_NEAR(p.y, c.out.y, 1e-4f) << c.in;
        EXPECT_FLOAT_EQ(p.z, c.out.z) << c.in;
    }
    EXPECT_NEAR(WorldBendController::Current().BendPoint({0, 0, feetZ + 100}).y, -15.0f, 1e-4f);
}

TEST_F(WorldBendTest, OffsetsBendSeparately) {
    // At z = 40 the point is 30 past the vertical offset and drops 0.9, but it is still 10 short
    // of the horizontal one.
    WorldBend b{10, 50, 0.001f, 0.002f};
    const Vector3 p = b.BendPoint({0, 0, 40});
    EXPECT_FLOAT_EQ(p.y, -0.001f * 30 * 30);
    EXPECT_FLOAT_EQ(p.x, 0.0f);  // still behind the horizontal offset
}

TEST_F(WorldBendTest, WithoutAnActiveControllerNothingBends) {
    EXPECT_EQ(WorldBendController::Current().BendPoint({3, 4, 500}), Vector3(3, 4, 500));
    GameObject* go = GameObject::Create("Curved");
    auto* bend = go->AddComponent<WorldBendController>();
    bend->SetVerticalOffset(0);
    bend->SetHorizontalOffset(0);
    EXPECT_NE(WorldBendController::Current().BendPoint({3, 4, 500}), Vector3(3, 4, 500));
    // Deactivating the object and disabling the component are tried separately, as either alone
    // must stop the bend.
    go->SetActive(false);
    EXPECT_EQ(WorldBendController::Current().BendPoint({3, 4, 500}), Vector3(3, 4, 500));
    go->SetActive(true);
    bend->SetEnabled(false);
    EXPECT_EQ(WorldBendController::Current().BendPoint({3, 4, 500}), Vector3(3, 4, 500));
}

TEST_F(WorldBendTest, TheFirstActiveControllerInCreationOrderDrives) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<WorldBendController>()->SetVerticalOffset(5);
    GameObject::Create("Second")->AddComponent<WorldBendController>()->SetVerticalOffset(9);
    EXPECT_FLOAT_EQ(WorldBendController::Current().verticalOffset, 5);
    // Deactivating the first controller hands over to the second, whose offset is 9.
    first->SetActive(false);
    EXPECT_FLOAT_EQ(WorldBendController::Current().verticalOffset, 9);
}

TEST_F(WorldBendTest, CurvaturesAreReadFromTheSettingsAtEachUse) {
    auto* bend = GameObject::Create("Curved")->AddComponent<WorldBendController>();
    // The settings change after the controller exists, and the new curvature still applies: 0.01
    // times 10 squared is a drop of 1.
    ASSERT_TRUE(RenderSettings::LoadAndInitialize(R"({ "_verticalBendCurvature": 0.01 })", "test"));
    EXPECT_FLOAT_EQ(bend->BendPoint({0, 0, 10}).y, -1.0f);
}

}  // namespace
