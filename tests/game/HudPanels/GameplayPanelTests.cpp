/*
 * Follows the in-run HUD through its three displays: score, coins and the power-up slider with its
 * icon and background. The slider has two modes: charge updates animate it and may blink the
 * background, while UsePowerUp runs it down from 1 and holds charge updates back until the end.
 * Tests step whole frames to chosen moments and compare slider value, icon and colour with what
 * linear motion predicts. The fixture has already prepared and opened the HUD, so each test starts
 * from an empty slider.
 */
#include <string>
#include <vector>

#include "HudPanelsTest.h"
#include "UI/Components/ScoreTextUI.h"
#include "UI/Panels/GameplayPanelCharacterHud.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace HudPanelsTests;
using Engine::AssetReference;
using Engine::Color;

namespace {

const Color kWhite = Color::white();
// Red equals that of white and blue drops from 1 to 0, so the blue channel shows how far a blink
// has gone.
const Color kReady{1, 0.84f, 0, 1};
const AssetReference kCharge{"sprites/icons/power_fly.png"};
const AssetReference kShield{"sprites/icons/shield.png"};
const AssetReference kFly{"sprites/icons/fly.png"};
const AssetReference kMagnet{"sprites/icons/magnet.png"};

// Frames of 1/60 s covering `seconds`.
int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

class GameplayPanelTest : public HudPanelsTest {
protected:
    float SliderValue() const { return hud->PowerUpSlider()->value(); }
    Color Background() const { return hud->PowerUpBackgroundImage()->color(); }
    const std::string& Icon() const { return hud->PowerUpIcon()->sprite().path; }
};

TEST_F(GameplayPanelTest, PreparedHudShowsZeroScoreEmptyStillSliderAndKeepsTheAuthoredCoinText) {
    EXPECT_TRUE(IsOpenOnTop(hud, "OpenPanels"));
    // The score keeps six digits, and the mspace tag gives them equal width so the text does not
    // shift as it counts.
    EXPECT_EQ(hud->GetScoreTextUI()->gameObject()->GetComponent<Engine::Text>()->text(), "<mspace=50px>000000");
    EXPECT_EQ(hud->CoinText()->text(), "0");
    EXPECT_FLOAT_EQ(SliderValue(), 0);
    EXPECT_EQ(Background(), kWhite);
    EXPECT_EQ(hud->PowerUpReadyColor(), kReady);

    // A second preparation keeps one pause listener and leaves the coin text as it stands.
    hud->SetCoinText(17);
    hud->Initialize();
    EXPECT_EQ(hud->PauseButton()->onClick().listenerCount(), 1);
    EXPECT_EQ(hud->CoinText()->text(), "17");

    // The player cannot move the slider.
    EXPECT_FALSE(hud->PowerUpSlider()->draggable());
    // Aims at 0.8, well away from 0, so even a partial drag would show.
    Engine::EventSystem::current()->Drag(*hud->PowerUpSlider(), 0.8f);
    Step();
    EXPECT_FLOAT_EQ(SliderValue(), 0);
}

TEST_F(GameplayPanelTest, CoinTextShowsPlainDecimalDigits) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "0"}, {7, "7"}, {1234567, "1234567"}, {-12, "-12"}};
    for (const auto& [value, text] : cases) {
        hud->SetCoinText(value);
        EXPECT_EQ(hud->CoinText()->text(), text) << value;
    }
}

TEST_F(GameplayPanelTest, ChargeUpdateAnimatesLinearlyAndBlinksOnlyWhenFull) {
    struct Case {
        const char* name;
        float value;
        bool max;
        bool blinks;
    };
    const std::vector<Case> cases = {
        {"half charge", 0.5f, false, false},
        {"full charge", 1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends at 0.2, and the halfway check holds only for an animation that
        // starts from 0.
        hud->PowerUpSlider()->SetValue(0);
        hud->UpdatePowerSlider(c.value, c.max, kCharge, 0.5f);
        EXPECT_EQ(Icon(), kCharge.path);
        Step(Frames(0.25f));
        // After 0.25 s of 0.5 s the slider stands at half the target: 0.25 for 0.5, 0.5 for 1.0.
        // One frame moves it by at most 1/30, so 0.04 allows for being a frame off.
        EXPECT_NEAR(SliderValue(), c.value / 2, 0.04f) << "linear, halfway";
        // Even a full charge does not blink while the slider is still on its way.
        EXPECT_EQ(Background(), kWhite);
        Step(Frames(0.25f) + 1);
        EXPECT_FLOAT_EQ(SliderValue(), c.value);
        Step(Frames(0.1f));
        EXPECT_EQ(Background() != kWhite, c.blinks);
        if (c.blinks) {
            // It goes back and forth between white and the ready colour for good.
            EXPECT_GT(Background().r, 0.99f);
            EXPECT_LT(Background().b, 0.99f);
            Step(Frames(0.1f));
            // Blue is low here. If it has risen by 0.3 after another 0.2 s, the colour is
            // returning and has not jumped or stopped.
            const float atReady = Background().b;
            Step(Frames(0.2f));
            EXPECT_GT(Background().b, atReady + 0.3f) << "the leg back to white";
            Step(Frames(4.0f));
            EXPECT_NE(Background(), kWhite);
        }
        // Any update outside a countdown ends the blink at once and restores the background.
        hud->UpdatePowerSlider(0.2f, false, kCharge, 0.5f);
        EXPECT_EQ(Background(), kWhite);
        // A blink that was merely reset, not stopped, would tint the background again within this
        // second.
        Step(Frames(1.0f));
        EXPECT_EQ(Background(), kWhite);
        EXPECT_FLOAT_EQ(SliderValue(), 0.2f);
    }
}

TEST_F(GameplayPanelTest, CountdownCachesChargeUpdatesAndShowsTheLastOneWithTheAfterIconAtItsEnd) {
    struct Update {
        float value;
        bool max;
    };
    struct Case {
        const char* name;
        std::vector<Update> updates;
        float endValue;
        bool blinks;
    };
    // Only the last cached update counts, value and full flag together: 0.4 then 1.0 ends full and
    // blinking, while 1.0 then 0.3 ends at 0.3 without a blink. With none cached the slider stays
    // at the 0 where the countdown left it.
    const std::vector<Case> cases = {
        {"no update", {}, 0.0f, false},
        {"last update full", {{0.4f, false}, {1.0f, true}}, 1.0f, true},
        {"last update partial", {{1.0f, true}, {0.3f, false}}, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a partial charge, so the jump to 1 in UsePowerUp can be seen.
        hud->UpdatePowerSlider(0.6f, false, kCharge, 0.0f);
        Step(2);
        hud->UsePowerUp(2.0f, kFly, kCharge);
        EXPECT_TRUE(hud->IsPowerUpUsing());
        EXPECT_FLOAT_EQ(SliderValue(), 1);
        EXPECT_EQ(Icon(), kFly.path);

        Step(Frames(0.5f));
        // The updates carry the magnet icon, which no check expects, so an update that leaks
        // through is recognised by its icon.
        for (const Update& u : c.updates) hud->UpdatePowerSlider(u.value, u.max, kMagnet, 0.5f);
        Step(Frames(0.5f));
        // One second of two has passed: 1 - 1/2 = 0.5.
        EXPECT_NEAR(SliderValue(), 0.5f, 0.04f) << "updates during the countdown are not shown";
        EXPECT_EQ(Icon(), kFly.path);
        EXPECT_EQ(Background(), kWhite);

        Step(Frames(1.0f) + 1);
        EXPECT_FALSE(hud->IsPowerUpUsing());
        EXPECT_EQ(Icon(), kCharge.path) << "the after-icon, not the cached update's";
        // The cached update plays its own 0.5 s animation once the countdown is over, so its value
        // is reached only now.
        Step(Frames(0.5f) + 1);
        EXPECT_NEAR(SliderValue(), c.endValue, 1e-4f);
        Step(Frames(0.1f));
        EXPECT_EQ(Background() != kWhite, c.blinks);

        // Ends a blink left by the full case and empties the slider for the next one.
        hud->UpdatePowerSlider(0, false, kCharge, 0.0f);
        Step(2);
    }
}

TEST_F(GameplayPanelTest, SecondCountdownRestartsAtOneAndTheFirstEndNeverRuns) {
    hud->UsePowerUp(1.0f, kFly, kCharge);
    Step(Frames(0.5f));
    hud->UsePowerUp(2.0f, kShield, kMagnet);
    EXPECT_FLOAT_EQ(SliderValue(), 1);
    EXPECT_EQ(Icon(), kShield.path);

    // 0.5 s and 0.75 s make 1.25 s since the first call, beyond its 1 s. Measured from the second
    // call the slider stands at 1 - 0.75 / 2 = 0.625.
    Step(Frames(0.75f));  // past the first countdown's end
    EXPECT_TRUE(hud->IsPowerUpUsing());
    EXPECT_EQ(Icon(), kShield.path);
    EXPECT_NEAR(SliderValue(), 1 - 0.75f / 2, 0.04f);

    Step(Frames(1.25f) + 1);
    EXPECT_FALSE(hud->IsPowerUpUsing());
    // The magnet belongs to the second call; the charge icon here would mean that the first
    // countdown's end had run.
    EXPECT_EQ(Icon(), kMagnet.path);
    Step(Frames(0.5f) + 1);
    EXPECT_FLOAT_EQ(SliderValue(), 0);
}

TEST_F(GameplayPanelTest, CharacterHudReachesTheLivePanelAndNothingOnceItIsGone) {
    TulverminkRemaster::UI::GameplayPanelCharacterHud characterHud;
    characterHud.SetCoinText(42);
    EXPECT_EQ(hud->CoinText()->text(), "42");
    characterHud.UsePowerUp(1.0f, kShield, kCharge);
    EXPECT_TRUE(hud->IsPowerUpUsing());
    EXPECT_EQ(Icon(), kShield.path);
    characterHud.UpdatePowerSlider(0.5f, false, kMagnet, 0.5f);
    // 1 s of countdown and 0.5 s of charge animation, with two spare frames for the hand-over and
    // the finish.
    Step(Frames(1.5f) + 2);
    EXPECT_NEAR(SliderValue(), 0.5f, 1e-4f) << "the cached charge, shown after the countdown";

    const int errorsBefore = log.Count(Engine::LogLevel::Error);
    Engine::Destroy(hud->gameObject());
    // The panel counts as live until the frame ends, so Instance is null only after this step.
    Step();
    EXPECT_EQ(GameplayPanel::Instance(), nullptr);
    // With no panel to reach, these calls must do nothing and log no error, so the character can
    // go on calling them.
    characterHud.SetCoinText(5);
    characterHud.UsePowerUp(1.0f, kShield, kCharge);
    characterHud.UpdatePowerSlider(1, true, kCharge, 0.5f);
    Step(Frames(1.0f));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), errorsBefore);
}

}  // namespace
