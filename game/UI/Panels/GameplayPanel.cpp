/*
 * Drives the power slider as a two-state display, charge or countdown, and links the pause button
 * to the pause popup. In the charge state, UpdatePowerSlider tweens to the new value and
 * OnSliderTweenDone then starts or clears the background blink. UsePowerUp switches to the
 * countdown state, in which charge updates are only stored. OnCountdownDone switches back and
 * replays the stored charge through UpdatePowerSlider. Initialize has to run before either,
 * because each restores the background colour it saved.
 */
#include "UI/Panels/GameplayPanel.h"

#include <charconv>

#include "Gameplay/GameManager.h"
#include "UI/Components/ScoreTextUI.h"
#include "UI/Panels/PausePanel.h"
#include "UI/Panels/PausePanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

namespace {
// One leg of the blink: with the yoyo loop a full cycle there and back takes 0.4 seconds.
constexpr float kReadyBlinkLegSeconds = 0.2f;
constexpr float kAfterCountdownSeconds = 0.5f;
constexpr std::size_t kIconPathRoom = 128;
}  // namespace

void GameplayPanel::SetScoreTextUI(ScoreTextUI* score) { _scoreTextUI = Engine::Ref<ScoreTextUI>(score); }
void GameplayPanel::SetPauseButton(Engine::Button* button) { _pauseButton = Engine::Ref<Engine::Button>(button); }
void GameplayPanel::SetPowerUpSlider(Engine::Slider* slider) { _powerUpSlider = Engine::Ref<Engine::Slider>(slider); }
void GameplayPanel::SetPowerUpBackgroundImage(Engine::Image* image) {
    _powerUpBackgroundImage = Engine::Ref<Engine::Image>(image);
}
void GameplayPanel::SetCoinText(Engine::Text* text) { _coinText = Engine::Ref<Engine::Text>(text); }
void GameplayPanel::SetPowerUpIcon(Engine::Image* icon) { _powerUpIcon = Engine::Ref<Engine::Image>(icon); }

void GameplayPanel::Initialize() {
    UIPanelSingleton<GameplayPanel, GameplayPanelData>::Initialize();
    if (Engine::Button* pause = _pauseButton.Get()) {
        // Cleared first so that a second Initialize does not leave two listeners, which would run
        // Pause twice per click.
        pause->onClick().RemoveAllListeners();
        pause->onClick().AddListener(*this, [this] { Pause(); });
    }
    if (ScoreTextUI* score = _scoreTextUI.Get()) score->Initialize(0);
    if (Engine::Slider* slider = _powerUpSlider.Get()) slider->SetValue(0);
    if (Engine::Image* background = _powerUpBackgroundImage.Get()) _cachedPowerUpBackgroundColor = background->color();
    // Room for an icon's path, so that the first countdown of a run keeps its icon without allocating.
    _afterIcon.path.reserve(kIconPathRoom);
}

void GameplayPanel::InitializeScreen(const GameplayPanelData& panelData) {
    UIPanelSingleton<GameplayPanel, GameplayPanelData>::InitializeScreen(panelData);
}

void GameplayPanel::Pause() {
    Gameplay::GameManager* game = Gameplay::GameManager::Instance();
    if (game && game->IsTutorialStepWaiting()) return;

    GameUIManager* manager = GameUIManager::Instance();
    PausePanel* pause = PausePanel::Instance();
    if (manager && pause) {
        PausePanelDataGenerator* generator = PausePanelDataGenerator::Instance();
        manager->ShowPanelToTop<PausePanelData>(*pause, generator ? generator->GenerateData() : PausePanelData{});
    } else {
        Engine::Debug::LogError(kMissingManagerMessage);
    }
    if (game) game->PauseGame();
}

void GameplayPanel::SetCoinText(int value) {
    Engine::Text* text = _coinText.Get();
    if (!text) return;
    // Formatted on the stack: a coin pick-up allocates nothing.
    char digits[16];
    // An int of 32 bits needs at most 11 characters, sign included, so 16 always suffice. No
    // terminating zero is written, so the length comes from the returned pointer: 250 gives 3.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text->SetText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void GameplayPanel::RestoreBackground() {
    if (Engine::Image* background = _powerUpBackgroundImage.Get()) background->SetColor(_cachedPowerUpBackgroundColor);
}

void GameplayPanel::StopBackgroundTweens() {
    // The colour stays wherever the blink had brought it, which is why callers follow this with
    // RestoreBackground.
    if (Engine::Image* background = _powerUpBackgroundImage.Get()) Engine::Tweens::Kill(background, false);
}

void GameplayPanel::UpdatePowerSlider(float value, bool max, const Sprite& icon, float duration) {
    // Only the value and the full flag are kept; the icon and duration of such an update are
    // dropped, as the countdown's end supplies its own.
    if (_powerUpUsing) {
        _cachedPowerUpValue = value;
        _cachedPowerUpMax = max;
        return;
    }
    _cachedPowerUpValue = 0;
    _cachedPowerUpMax = false;
    // Stopped before the colour is restored, or a running blink would overwrite it on its next
    // step.
    StopBackgroundTweens();
    RestoreBackground();
    if (Engine::Image* iconImage = _powerUpIcon.Get()) iconImage->SetSprite(icon);

    Engine::Slider* slider = _powerUpSlider.Get();
    if (!slider) return;
    // An earlier charge tween still running is left alone; the later writer in a frame wins.
    Engine::Ref<GameplayPanel> self(this);
    // The callback reaches the panel through the Ref and does nothing when that yields null.
    Engine::UITweens::ToValue(slider, value, duration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self, max] {
            if (GameplayPanel* panel = self.Get()) panel->OnSliderTweenDone(max);
        });
}

void GameplayPanel::OnSliderTweenDone(bool max) {
    Engine::Image* background = _powerUpBackgroundImage.Get();
    if (!background) return;
    if (max) {
        // The library's default ease, on purpose: the blink is not part of the slider's timing.
        Engine::UITweens::ToColor(background, _powerUpReadyColor, kReadyBlinkLegSeconds)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    } else {
        // An earlier full charge may have finished during this tween and started the blink again,
        // so a charge that is not full clears it once more.
        StopBackgroundTweens();
        RestoreBackground();
    }
}

void GameplayPanel::UsePowerUp(float duration, const Sprite& icon, const Sprite& afterIcon) {
    // Charge kept from before this power is dropped: with no update during the countdown, the
    // slider stays at 0 afterwards.
    _cachedPowerUpValue = 0;
    _cachedPowerUpMax = false;
    // Killed without completing, so an earlier countdown's end never runs.
    StopBackgroundTweens();
    Engine::Slider* slider = _powerUpSlider.Get();
    // Stops a charge tween as well as an earlier countdown; either would write to the slider
    // against the new one.
    if (slider) Engine::Tweens::Kill(slider, false);
    RestoreBackground();

    if (Engine::Image* iconImage = _powerUpIcon.Get()) iconImage->SetSprite(icon);
    // Without a slider there is no countdown whose end would ever show the kept charge.
    if (!slider) return;
    _powerUpUsing = true;
    slider->SetValue(1);

    // Kept by the panel rather than by the callback, so a new countdown reuses its storage.
    _afterIcon = afterIcon;
    Engine::Ref<GameplayPanel> self(this);
    Engine::UITweens::ToValue(slider, 0, duration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self] {
            if (GameplayPanel* panel = self.Get()) panel->OnCountdownDone(panel->_afterIcon);
        });
}

void GameplayPanel::OnCountdownDone(const Sprite& afterIcon) {
    // Cleared before the call below, which would otherwise just store the values again and return.
    // A kept 0.4 then slides from 0 to 0.4 in half a second.
    _powerUpUsing = false;
    UpdatePowerSlider(_cachedPowerUpValue, _cachedPowerUpMax, afterIcon, kAfterCountdownSeconds);
    if (Engine::Image* iconImage = _powerUpIcon.Get()) iconImage->SetSprite(afterIcon);
}

}  // namespace TulverminkRemaster::UI
