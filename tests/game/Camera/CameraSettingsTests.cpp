/*
 * Checks the loading of camera settings from two sides. The shipped files must load without a
 * logged error or warning and hold the expected values. A global file naming a set-up that cannot
 * be loaded must fail, log which member is to blame, and leave the instance registered before it
 * in place.
 */
#include <string>

#include "CameraTestSupport.h"

using namespace CameraTests;

namespace {

// Uses the plain engine fixture, since the shipped files need neither a temporary folder nor a
// camera scene.
class CameraSettingsTest : public TestSupport::EngineTest {};

TEST_F(CameraSettingsTest, TheShippedFilesLoadWithBothSetUps) {
    ASSERT_TRUE(CameraGlobalSettings::LoadAndInitialize());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    const CameraGlobalSettings* global = CameraGlobalSettings::Instance();
    EXPECT_FLOAT_EQ(global->RotationSwitchDuration(), 0.5f);
    EXPECT_FLOAT_EQ(global->FieldOfViewSwitchDuration(), 0.5f);

    struct Row {
        const char* name;
        const CameraSettings* settings;
        Vector3 offset;
        float rotation;
        float fieldOfView;
    };
    // Only offset, pitch and field of view vary by row. The literals in the loop body hold for
    // both set-ups, so changing such a value in just one shipped file fails here.
    for (const Row& row : {Row{"ground", global->GroundCameraSettings(), {0, 3.5f, -6}, 18, 60},
                           Row{"fly", global->FlyCameraSettings(), {0, 5, -7}, 28, 70}}) {
        SCOPED_TRACE(row.name);
        // Has to end the test on null, because the next line dereferences the pointer.
        ASSERT_NE(row.settings, nullptr);
        const CameraSettings& s = *row.settings;
        EXPECT_EQ(s.CameraOffset(), row.offset);
        EXPECT_FLOAT_EQ(s.XAxisDivider(), 1.5f);
        EXPECT_FLOAT_EQ(s.CameraSmoothSpeed(), 0.3f);
        EXPECT_FLOAT_EQ(s.ShakeDuration(), 0.3f);
        EXPECT_FLOAT_EQ(s.ShakeStrength(), 0.25f);
        EXPECT_EQ(s.ShakeVibrato(), 10);
        EXPECT_FLOAT_EQ(s.ZSmoothSpeed(), 0.05f);
        EXPECT_FLOAT_EQ(s.Rotation(), row.rotation);
        EXPECT_FLOAT_EQ(s.FieldOfView(), row.fieldOfView);
        // Pitches stay non-negative, so a switch tween from the read-back pitch goes the short way.
        EXPECT_GE(s.Rotation(), 0.0f);
    }
}

class BrokenCameraSettingsTest : public CameraTest {};

TEST_F(BrokenCameraSettingsTest, ASetUpThatDoesNotLoadFailsTheGlobalSettingsNamingTheMember) {
    WriteAsset("settings/Ground.json", CameraSetUp{}.Json());
    WriteAsset("settings/Fly.json", FlySetUp().Json());
    // This is valid JSON with text where _shakeVibrato needs a number, so the load fails on the
    // member's type and not on parsing.
    WriteAsset("settings/WrongType.json", R"({"_cameraOffset": [0, 3.5, -6], "_shakeVibrato": "ten"})");
    struct Row {
        std::string name;
        std::string text;
        std::string member;
    };
    const Row rows[] = {
        {"missing file",
         R"({"_groundCameraSettings": "settings/Ground.json", "_flyCameraSettings": "settings/NoSuchCamera.json"})",
         "_flyCameraSettings"},
        {"a member of the wrong type",
         R"({"_groundCameraSettings": "settings/WrongType.json", "_flyCameraSettings": "settings/Fly.json"})",
         "_groundCameraSettings"},
        {"outside the assets folder",
         R"({"_groundCameraSettings": "../Ground.json", "_flyCameraSettings": "settings/Fly.json"})",
         "_groundCameraSettings"},
    };
    // A good load comes first so that the failing ones have an instance they could wrongly
    // replace. Its text leaves out both switch durations, so a load must succeed without them.
    ASSERT_TRUE(LoadGlobalSettings(
        R"({"_groundCameraSettings": "settings/Ground.json", "_flyCameraSettings": "settings/Fly.json"})"));
    const CameraGlobalSettings* good = CameraGlobalSettings::Instance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An entry left from an earlier row could otherwise satisfy the search below.
        log.Clear();
        EXPECT_FALSE(LoadGlobalSettings(row.text));
        bool named = false;
        // A single error entry must hold both the global file's name and the member; two entries
        // with one each do not count.
        for (const auto& e : log.Entries())
            named = named || (e.level == Engine::LogLevel::Error &&
                              e.text.find("CameraGlobalSettings.json") != std::string::npos &&
                              e.text.find(row.member) != std::string::npos);
        EXPECT_TRUE(named);
        // The registered settings stay.
        EXPECT_EQ(CameraGlobalSettings::Instance(), good);
    }
}

}  // namespace
