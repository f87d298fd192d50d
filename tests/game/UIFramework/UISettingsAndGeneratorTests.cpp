/*
 * Pins down how UI settings are loaded and defaulted, and how panels get placeholder data. The
 * settings tests load either the authored asset or a JSON string and then read the values back
 * through Instance or Current, which follow the last asset that loaded without errors. The
 * generator test covers who is registered as the instance and when that ends. The panel field test
 * joins the two sides of the framework: a field takes a panel, feeds it a generated dummy record
 * and lets the manager place it, with the journal showing which hook ran first.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "PanelFrameworkTest.h"
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIManagers/UIPanelField.h"
#include "UI/UISettings.h"
#include "engine/data/SettingsLoader.h"
#include "engine/io/TextFile.h"

using namespace Engine;
using namespace TulverminkRemaster::UI;
using namespace PanelFrameworkTests;

namespace {

// Adds nothing to the engine fixture; it gives the settings tests their own suite name.
class UISettingsTest : public TestSupport::EngineTest {};

TEST_F(UISettingsTest, TheAuthoredAssetWritesEveryMemberWithTheDefaultsAndShowsToggleStates) {
    const auto loaded = UISettings::LoadAndInitialize();
    // An assert, not an expect, because the next lines dereference Instance(). The message reads
    // the first error only when there is one, since front() on an empty vector is undefined.
    ASSERT_TRUE(loaded.asset) << (loaded.errors.empty() ? "" : loaded.errors.front());
    EXPECT_TRUE(loaded.warnings.empty());
    const UISettings& s = *UISettings::Instance();
    struct FloatRow {
        const char* name;
        float value, expected;
    };
    // The getters are called while the table is built, so a row holds the loaded value beside its
    // expected one, and the name identifies the row that fails.
    const std::vector<FloatRow> floats = {
        {"LoadingScreenIconShowDuration", s.LoadingScreenIconShowDuration(), 0.5f},
        {"LoadingScreenIconShowDelay", s.LoadingScreenIconShowDelay(), 0.5f},
        {"LoadingScreenDelayAfterShowingIcons", s.LoadingScreenDelayAfterShowingIcons(), 0.5f},
        {"LoadingScreenStartDelay", s.LoadingScreenStartDelay(), 0.5f},
        {"LeaderBoardCircleSpeed", s.LeaderBoardCircleSpeed(), 100},
        {"HealScreenFadeDuration", s.HealScreenFadeDuration(), 0.5f},
        {"DeadPanelAnimationDuration", s.DeadPanelAnimationDuration(), 0.5f},
        {"DeadPanelDelay", s.DeadPanelDelay(), 0.05f},
        {"EscapeToEdgesPanelAnimationDuration", s.EscapeToEdgesPanelAnimationDuration(), 0.5f},
        {"CharacterPanelCameraAnimationDuration", s.CharacterPanelCameraAnimationDuration(), 0.5f},
        {"PopupAnimationDuration", s.PopupAnimationDuration(), 0.5f},
        {"SlideAnimationDuration", s.SlideAnimationDuration(), 0.5f},
        {"ToggleSwitchDuration", s.ToggleSwitchDuration(), 0.2f},
        {"MarbeckLoadingScreenAnimDuration", s.MarbeckLoadingScreenAnimDuration(), 1.0f},
        {"MarbeckLoadingScreenDelay", s.MarbeckLoadingScreenDelay(), 0.5f},
        {"ScreenDimAlpha", s.ScreenDimAlpha(), 0.6f},
    };
    for (const FloatRow& r : floats) EXPECT_FLOAT_EQ(r.value, r.expected) << r.name;
    struct EaseRow {
        const char* name;
        Ease value;
        int expected;  // the number stored in data
    };
    // Eases are compared as numbers because the asset stores them that way. Reordering the Ease
    // enum would silently change the meaning of stored data, and these rows would catch it.
    const std::vector<EaseRow> eases = {
        {"LoadingScreenIconShowEase", s.LoadingScreenIconShowEase(), 27},
        {"EscapeToEdgesPanelAnimationEase", s.EscapeToEdgesPanelAnimationEase(), 12},
        {"CharacterPanelCameraAnimationEase", s.CharacterPanelCameraAnimationEase(), 12},
        {"PopupAnimationEase", s.PopupAnimationEase(), 27},
        {"PopupAnimationCloseEase", s.PopupAnimationCloseEase(), 9},
        {"SlideAnimationOpenEase", s.SlideAnimationOpenEase(), 12},
        {"SlideAnimationCloseEase", s.SlideAnimationCloseEase(), 12},
        {"ToggleSwitchEase", s.ToggleSwitchEase(), 1},
        {"MarbeckLoadingScreenToCenterEase", s.MarbeckLoadingScreenToCenterEase(), 9},
        {"MarbeckLoadingScreenToDownEase", s.MarbeckLoadingScreenToDownEase(), 8},
        {"MarbeckLoadingScreenToCenterBackgroundEase", s.MarbeckLoadingScreenToCenterBackgroundEase(), 1},
        {"MarbeckLoadingScreenToDownBackgroundEase", s.MarbeckLoadingScreenToDownBackgroundEase(), 1},
    };
    for (const EaseRow& r : eases) EXPECT_EQ(static_cast<int>(r.value), r.expected) << r.name;
    // The two toggle colours are authored apart, so a toggle shows its state.
    EXPECT_EQ(s.ToggleButtonOnColor(), Color(0.30f, 0.78f, 0.35f, 1));
    // Must differ from the on colour above, or a toggle would look the same in both states.
    EXPECT_EQ(s.ToggleButtonOffColor(), Color(0.55f, 0.55f, 0.55f, 1));
    EXPECT_EQ(s.LeastDigitCountOfScore(), 6);
    EXPECT_EQ(s.ScoreCharacterWidthPx(), 50);
    // 16 floats + 12 eases + 4 others (two colours, two integers) = 32. A member added to
    // UISettings breaks this sum until it gets a row or check here and the sum is adjusted.
    EXPECT_EQ(SettingsLoader::DeclaredMembers<UISettings>().size(), floats.size() + eases.size() + 4);
    // Every member is written out in the file.
    const std::string text = TextFile::Read(UISettings::AssetPath()).value_or("");
    // The quotes around the name make the search match a whole key, not part of a longer one. If
    // the file cannot be read, the text is empty and the check fails for each member.
    for (const auto& member : SettingsLoader::DeclaredMembers<UISettings>())
        EXPECT_NE(text.find("\"" + std::string(member) + "\""), std::string::npos) << member;
}

// The order matters: the default has to be fetched before anything is loaded, because a registered
// asset takes precedence from then on. Addresses are compared as well as values, which proves that
// Current hands out the asset itself and not a copy.
TEST_F(UISettingsTest, CurrentIsTheRegisteredAssetElseTheDefaults) {
    const UISettings& fallback = UISettings::Current();
    EXPECT_FLOAT_EQ(fallback.PopupAnimationDuration(), 0.5f);
    EXPECT_EQ(&UISettings::Current(), &fallback) << "one default instance";
    const auto loaded = UISettings::LoadAndInitialize(R"({"_popupAnimationDuration":0.25})", "test");
    ASSERT_TRUE(loaded.asset);
    EXPECT_EQ(&UISettings::Current(), loaded.asset);
    EXPECT_FLOAT_EQ(UISettings::Current().PopupAnimationDuration(), 0.25f);
}

TEST_F(UISettingsTest, StoredValuesReplaceTheDefaultsAndBadOnesAreRefused) {
    const auto loaded = UISettings::LoadAndInitialize(
        R"({"_popupAnimationEase":9,"_deadPanelDelay":0.1,"_toggleButtonOffColor":[0.5,0.5,0.5,1]})", "test");
    // The JSON names three members: ease 9 reads back as OutCubic in place of the default 27, the
    // delay goes from 0.05 to 0.1, and the off colour from 0.55 to 0.5 grey.
    ASSERT_TRUE(loaded.asset);
    EXPECT_EQ(UISettings::Instance()->PopupAnimationEase(), Ease::OutCubic);
    EXPECT_FLOAT_EQ(UISettings::Instance()->DeadPanelDelay(), 0.1f);
    EXPECT_EQ(UISettings::Instance()->ToggleButtonOffColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(UISettings::Instance()->PopupAnimationDuration(), 0.5f) << "left out, so kept";

    // The first string has the right type but a number that is refused as an ease; the second has
    // text where an integer belongs. Both must yield no asset and at least one error.
    for (const char* bad : {R"({"_popupAnimationEase":99})", R"({"_leastDigitCountOfScore":"six"})"}) {
        SCOPED_TRACE(bad);
        const auto refused = UISettings::LoadAndInitialize(bad, "bad");
        EXPECT_FALSE(refused.asset);
        EXPECT_FALSE(refused.errors.empty());
        EXPECT_EQ(UISettings::Instance(), loaded.asset) << "the registered asset stays";
    }
}

struct CountRecord {
    int count = 0;
};

// The count passed in is returned unchanged, so the generated record tells which generator is
// currently the instance.
class CountGenerator : public PanelDataGeneratorSingleton<CountGenerator, CountRecord> {
public:
    explicit CountGenerator(int count) : _count(count) {}
    CountRecord GenerateData() override { return {_count}; }

private:
    int _count;
};

// Starts by expecting no instance, so it relies on no generator being left registered by earlier
// tests in the same process.
TEST(PanelDataGeneratorTest, TheLastInitializedGeneratorIsTheInstanceAndNoneOutlivesItsObject) {
    EXPECT_EQ(CountGenerator::Instance(), nullptr);
    auto first = std::make_unique<CountGenerator>(1);
    auto second = std::make_unique<CountGenerator>(2);
    // Both generators exist by now, yet the count is 1: Initialize registers a generator,
    // construction does not.
    first->Initialize();
    EXPECT_EQ(CountGenerator::Instance()->GenerateData().count, 1);
    second->Initialize();
    EXPECT_EQ(CountGenerator::Instance()->GenerateData().count, 2) << "replaced without a check";
    // The first was already replaced, so its destruction must leave the second registered.
    // Clearing the instance unconditionally on destruction would break this.
    first.reset();
    EXPECT_EQ(CountGenerator::Instance(), second.get()) << "an unregistered generator's end changes nothing";
    // Now the registered one goes, and the instance has to become null instead of dangling.
    second.reset();
    EXPECT_EQ(CountGenerator::Instance(), nullptr);
}

class PanelFieldTest : public PanelFrameworkTest {};

TEST_F(PanelFieldTest, AFieldPreparesItsPanelWithAPlaceholderRecordWhileThePanelLives) {
    // Both passes use the same singleton type, TestPanel<3>, so the second also depends on the
    // first panel having let go of the instance. The journal is cleared per pass because front()
    // must come from this one.
    for (bool openByDefault : {false, true}) {
        SCOPED_TRACE(openByDefault ? "open by default" : "closed by default");
        Journal().clear();
        UIPanelField<TestPanel<3>> field;
        EXPECT_FALSE(field.InitializeWithPlaceholder(*manager)) << "nothing assigned";
        auto* panel = MakePanel<3>("Panel");
        panel->SetIsOpenByDefault(openByDefault);
        field.Assign(panel);
        EXPECT_EQ(field.Get(), panel);
        EXPECT_EQ(field.Base(), panel);

        EXPECT_TRUE(field.InitializeWithPlaceholder(*manager));
        EXPECT_EQ(TestPanel<3>::Instance(), panel);
        EXPECT_EQ(panel->gameObject()->activeSelf(), openByDefault);
        EXPECT_EQ(ParentName(panel), openByDefault ? "OpenPanels" : "InactivePanels");
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the line holds the panel's state. An open panel is filled first, with the title "dummy"
        // from TestDummyGenerator, while a closed one begins with ScreenClosing.
        EXPECT_EQ(Journal().front().rfind(openByDefault ? "InitializeScreen(dummy)" : "ScreenClosing", 0), 0u);

        // The field still had the panel assigned, so it must notice the destruction itself: Get
        // turns null, and preparing fails as it did before the assignment.
        Destroy(panel->gameObject());
        Step();
        EXPECT_EQ(field.Get(), nullptr);
        EXPECT_FALSE(field.InitializeWithPlaceholder(*manager)) << "the panel went with its scene";
    }
}

// No engine fixture and no Step: the count has to reach 1 and then 2 purely inside the calls,
// whatever the instant flag says.
TEST(UINoAnimationTest, BothMovementsCompleteInsideTheCall) {
    UINoAnimation animation;
    for (bool instant : {false, true}) {
        int calls = 0;
        animation.ShowAnimation([&] { ++calls; }, instant);
        EXPECT_EQ(calls, 1);
        animation.HideAnimation([&] { ++calls; }, instant);
        EXPECT_EQ(calls, 2);
        animation.ShowAnimation({}, instant);  // an empty callback is a no-op
        animation.HideAnimation({}, instant);
    }
}

}  // namespace
