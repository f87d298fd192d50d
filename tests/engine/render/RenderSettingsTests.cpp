/*
 * Checks the render settings asset: the authored file against the defaults built into the code,
 * the handling of odd or wrong values, and the use a new camera makes of the result. Loading
 * registers an instance that RenderSettings::Current() then returns; before that, Current() gives
 * the defaults. The tests load from the real file or from inline JSON and read the values back
 * through Current().
 */
#include <fstream>
#include <sstream>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/data/SettingsLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

using namespace Engine;

namespace {

class RenderSettingsTest : public TestSupport::EngineTest {};

// Compares getter by getter with non-fatal checks, so one run shows each difference. A setting
// added to RenderSettings needs a line here, or the file and the defaults can drift apart
// unnoticed.
void ExpectSame(const RenderSettings& a, const RenderSettings& b) {
    EXPECT_EQ(a.screenWidth(), b.screenWidth());
    EXPECT_EQ(a.screenHeight(), b.screenHeight());
    EXPECT_EQ(a.referenceWidth(), b.referenceWidth());
    EXPECT_EQ(a.referenceHeight(), b.referenceHeight());
    EXPECT_EQ(a.clearColor(), b.clearColor());
    // Compared by the length of the difference, which leaves room for the rounding that
    // normalising the loaded vector brings.
    EXPECT_NEAR((a.lightDirection() - b.lightDirection()).magnitude(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(a.ambient(), b.ambient());
    EXPECT_FLOAT_EQ(a.nearClip(), b.nearClip());
    EXPECT_FLOAT_EQ(a.farClip(), b.farClip());
    EXPECT_FLOAT_EQ(a.verticalBendCurvature(), b.verticalBendCurvature());
    EXPECT_FLOAT_EQ(a.horizontalBendCurvature(), b.horizontalBendCurvature());
    EXPECT_EQ(a.fontFolder(), b.fontFolder());
    EXPECT_EQ(a.regularFont(), b.regularFont());
    EXPECT_EQ(a.boldFont(), b.boldFont());
    EXPECT_EQ(a.buttonPressedTint(), b.buttonPressedTint());
    EXPECT_EQ(a.buttonDisabledTint(), b.buttonDisabledTint());
    EXPECT_EQ(a.shieldColor(), b.shieldColor());
    EXPECT_FLOAT_EQ(a.shieldScale(), b.shieldScale());
    EXPECT_EQ(a.shadowColor(), b.shadowColor());
}

TEST_F(RenderSettingsTest, TheAuthoredFileLoadsCleanlyAndMatchesTheDefaults) {
    // A copy, taken before anything is loaded; after the load Current() returns the file's values.
    const RenderSettings defaults = RenderSettings::Current();
    ASSERT_FALSE(RenderSettings::HasInstance());
    const auto result = RenderSettings::LoadAndInitialize();
    ASSERT_TRUE(result) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(result.warnings.empty());
    // Every declared member is in the file.
    std::ifstream file(RenderSettings::AssetPath());
    std::stringstream text;
    text << file.rdbuf();
    // The name is searched with its quotes, so a member whose name is part of a longer one is not
    // found by accident.
    for (const std::string& name : SettingsLoader::DeclaredMembers<RenderSettings>())
        EXPECT_NE(text.str().find("\"" + name + "\""), std::string::npos) << name;
    ExpectSame(RenderSettings::Current(), defaults);
    EXPECT_EQ(RenderSettings::Current().screenWidth(), 540);
    EXPECT_EQ(RenderSettings::Current().screenHeight(), 960);
    EXPECT_NEAR(RenderSettings::Current().lightDirection().magnitude(), 1.0f, 1e-6f);
    EXPECT_LT(RenderSettings::Current().lightDirection().y, 0.0f);
}

TEST_F(RenderSettingsTest, LoadedValuesAreNormalisedAndCheckedAndMissingOnesKeepTheDefaults) {
    // The direction has length 4 and is scaled to length 1. The far clip is not in the text, so it
    // keeps its default of 1000.
    ASSERT_TRUE(RenderSettings::LoadAndInitialize(R"({ "_lightDirection": [0, -4, 0], "_ambient": 0.2 })", "a"));
    EXPECT_EQ(RenderSettings::Current().lightDirection(), Vector3(0, -1, 0));
    EXPECT_FLOAT_EQ(RenderSettings::Current().ambient(), 0.2f);
    EXPECT_FLOAT_EQ(RenderSettings::Current().farClip(), 1000.0f);

    // A zero vector has no direction and a width of -3 is no size. Both fall back to their
    // defaults with one error each, while the load succeeds and the good ambient value is taken.
    ASSERT_TRUE(RenderSettings::LoadAndInitialize(R"({ "_lightDirection": [0, 0, 0], "_screenWidth": -3, "_ambient": 0.3 })", "b"));
    EXPECT_NEAR(RenderSettings::Current().lightDirection().y, RenderSettings().lightDirection().y, 1e-6f);
    EXPECT_EQ(RenderSettings::Current().screenWidth(), 540);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // A wrong type fails the load and keeps the registered asset.
    EXPECT_FALSE(RenderSettings::LoadAndInitialize(R"({ "_ambient": "bright" })", "c"));
    // 0.3 comes from the load named b, the last one that succeeded.
    EXPECT_FLOAT_EQ(RenderSettings::Current().ambient(), 0.3f);
}

TEST_F(RenderSettingsTest, ANewCameraTakesItsClipPlanesAndClearColourFromTheSettings) {
    ASSERT_TRUE(RenderSettings::LoadAndInitialize(
        R"({ "_nearClip": 0.5, "_farClip": 300, "_clearColor": [0.1, 0.2, 0.3, 1] })", "test"));
    // Created after the load, since the camera is expected to pick the values up without being
    // told.
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 300.0f);
    EXPECT_EQ(camera->clearColor(), Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace
