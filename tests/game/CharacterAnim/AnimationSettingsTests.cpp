#include <string>

#include "EngineTest.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "engine/data/SettingsLoader.h"
#include "engine/io/TextFile.h"

namespace {

namespace Ch = TulverminkRemaster::Gameplay::Character;

class AnimationSettingsTest : public TestSupport::EngineTest {};

TEST_F(AnimationSettingsTest, TheShippedAssetAuthorsEveryMemberWithUsableCurvesAndLeans) {
    const auto loaded = Ch::CharacterAnimationSettings::LoadAndInitialize();
    ASSERT_NE(loaded.asset, nullptr);
    EXPECT_TRUE(loaded.errors.empty());
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_EQ(Ch::CharacterAnimationSettings::Instance(), loaded.asset);

    // The constructor sets nothing, so a member left out of the file would silently read 0.
    const auto text = Engine::TextFile::Read(Ch::CharacterAnimationSettings::AssetPath());
    ASSERT_TRUE(text.has_value());
    const auto members = Engine::SettingsLoader::DeclaredMembers<Ch::CharacterAnimationSettings>();
    EXPECT_EQ(members.size(), 22u);
    for (const std::string& member : members)
        EXPECT_NE(text->find('"' + member + '"'), std::string::npos) << member << " is not authored";

    // Every curve carries keys even with its flag off: an empty curve reads 0 and would freeze
    // the motion the moment the flag is switched on.
    const Ch::CharacterAnimationSettings& s = *loaded.asset;
    struct Curve {
        const char* name;
        const Engine::AnimationCurve& curve;
    };
    for (const Curve c :
         {Curve{"lane", s.LaneSwitchCurve()}, Curve{"ground lean", s.LaneSwitchRotationCurve()},
          Curve{"air lean", s.LaneAirSwitchRotationCurve()}, Curve{"rise", s.LaneSwitchYOffsetRiseCurve()},
          Curve{"fall", s.LaneSwitchYOffsetFallCurve()}}) {
        EXPECT_GE(c.curve.length(), 2) << c.name;
        EXPECT_FLOAT_EQ(c.curve.Evaluate(0), 0) << c.name;
        EXPECT_FLOAT_EQ(c.curve.Evaluate(1), 1) << c.name;
    }

    // Each lean goes out and comes back within one lane change, so its return delay is not negative.
    ASSERT_NE(Ch::CharacterSettings::LoadAndInitialize().asset, nullptr);
    const float laneChange = Ch::CharacterSettings::Instance()->LaneSwitchDuration();
    EXPECT_GT(s.LaneSwitchRotationDuration(), 0);
    EXPECT_GT(s.LaneAirSwitchRotationDuration(), 0);
    EXPECT_LE(s.LaneSwitchRotationDuration(), laneChange);
    EXPECT_LE(s.LaneAirSwitchRotationDuration(), laneChange);
    EXPECT_GT(s.StickToFallAnimDuration(), 0);
    EXPECT_GT(s.NormalDeadAnimationDuration(), 0);
}

}  // namespace
