/*
 * Compares the camera's view matrix, projection matrix and screen points with values worked out by
 * hand. The projection depends on the camera's own settings and on Screen, whose size is shared by
 * all tests and returns to 1080 by 1920 through the fixture's reset. Refused settings are checked
 * by reading the old values back and counting logged errors.
 */
#include <cmath>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace Engine;

namespace {

class CameraProjectionTest : public TestSupport::EngineTest {
protected:
    // The ground camera set-up behind feet at the origin.
    Camera* GroundCamera() {
        // At height 3.5 with a pitch of 18 degrees, the middle of the view meets the ground about
        // 10.8 ahead, near z 4.8. Ground nearer than that draws below the screen's centre, ground
        // beyond it above.
        GameObject* rig = GameObject::Create("Rig");
        rig->transform()->SetPosition({0, 3.5f, -6});
        rig->transform()->SetEulerAngles({18, 0, 0});
        auto* camera = rig->AddComponent<Camera>();
        camera->SetFieldOfView(60);
        return camera;
    }
};

TEST_F(CameraProjectionTest, LanesDrawLeftToRightAndTheHorizonLiesAboveTheCentre) {
    Camera* camera = GroundCamera();
    const float cx = Screen::width() * 0.5f, cy = Screen::height() * 0.5f;
    for (float z : {0.0f, 10.0f, 40.0f}) {
        const Vector3 left = camera->WorldToScreenPoint({-2.5f, 0, z});
        const Vector3 middle = camera->WorldToScreenPoint({0, 0, z});
        const Vector3 right = camera->WorldToScreenPoint({2.5f, 0, z});
        // A margin of one pixel is enough to tell the sides apart: even at z 40 a lane 2.5 to the
        // side lies about 93 pixels from the centre.
        EXPECT_LT(left.x, cx - 1.0f) << "z " << z;
        EXPECT_NEAR(middle.x, cx, 0.01f) << "z " << z;
        EXPECT_GT(right.x, cx + 1.0f) << "z " << z;
        EXPECT_GT(middle.z, 0.0f) << "in front of the camera";
    }
    // Far ahead at the camera's height: pitched down, the camera sees the horizon above centre.
    const Vector3 horizon = camera->WorldToScreenPoint({0, 3.5f, 900});
    // The horizon is 18 degrees above the view axis, and the half angle of view is 30. That gives
    // tan 18 / tan 30 = 0.56 of the half height, about 540 pixels above the centre, at y 1500 of
    // 1920.
    EXPECT_GT(horizon.y, cy + 100.0f);
    EXPECT_LT(horizon.y, static_cast<float>(Screen::height()));
    // The feet lie below the centre, and the road rises up the screen as it goes away.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 0}).y, cy);
    // In numbers, the feet draw at about y 599, the road at z 20 at about 1263, and the horizon at
    // about 1500.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 0}).y, camera->WorldToScreenPoint({0, 0, 20}).y);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, 20}).y, horizon.y);
}

TEST_F(CameraProjectionTest, TheViewLooksDownMinusZInGlEyeSpace) {
    Camera* camera = GroundCamera();
    const Matrix4x4 view = camera->worldToCameraMatrix();
    // Taken along the camera's own forward axis, so the pitch drops out and the point must land
    // exactly on the view axis, at -10.
    const Vector3 ahead = view.MultiplyPoint3x4(camera->transform()->position() + camera->transform()->forward() * 10.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.z, -10.0f, 1e-4f);
    // Only z changes sign between world and eye space. A unit to the right stays at +1, so the
    // picture is not mirrored.
    const Vector3 right = view.MultiplyPoint3x4(camera->transform()->position() + camera->transform()->right());
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);
}

TEST_F(CameraProjectionTest, NearAndFarPlanesMapToTheEndsOfClipDepth) {
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetClipPlanes(0.5f, 200.0f);
    // The points are in eye space, hence the negative z. For the near plane, clip z comes to -0.5
    // and w to 0.5, and dividing gives -1.
    EXPECT_NEAR(camera->projectionMatrix().MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(camera->projectionMatrix().MultiplyPoint({0, 0, -200.0f}).z, 1.0f, 1e-4f);
}

TEST_F(CameraProjectionTest, FieldOfViewAndScreenSizeReachTheProjectionAtOnce) {
    // One camera goes through all the cases without a frame between them, so a projection kept
    // from the previous case would fail.
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    struct Case {
        float fov;
        int width, height;
    };
    for (const Case c : {Case{60, 1080, 1920}, Case{70, 540, 960}, Case{45, 1000, 1000}}) {
        Screen::SetSize(c.width, c.height);
        camera->SetFieldOfView(c.fov);
        const Matrix4x4 p = camera->projectionMatrix();
        // The field of view is the vertical one: 60 degrees gives 1.732 for y. The x factor is
        // that times height over width, 3.079 at 1080 by 1920; in the square case the two are
        // equal.
        const float f = 1.0f / std::tan(c.fov * 0.5f * Mathf::Deg2Rad);
        EXPECT_NEAR(p(1, 1), f, 1e-5f);
        EXPECT_NEAR(p(0, 0), f * c.height / c.width, 1e-5f);
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.width) / c.height);
    }
}

// The first two calls are valid and set the values that must survive. Each of the five calls after
// them is refused and logs one error: an angle at either limit, a near plane at 0, a far plane
// before the near one, and a screen without width.
TEST_F(CameraProjectionTest, BadSettingsAreRefusedWithAnErrorAndTheOldValuesKept) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(50);
    camera->SetClipPlanes(1, 100);
    camera->SetFieldOfView(0);
    camera->SetFieldOfView(180);
    camera->SetClipPlanes(0, 100);
    camera->SetClipPlanes(10, 5);
    Screen::SetSize(0, 100);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 100);
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

// The size is global, and an earlier test ends at 1000 by 1000, so without the reset the result
// would depend on the order of the tests.
TEST_F(CameraProjectionTest, EachTestStartsAtTheHeadlessScreenSize) {
    // The previous tests changed it; the reset hook puts it back.
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

}  // namespace
