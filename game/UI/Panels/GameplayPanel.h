#pragma once
#include <string_view>

#include "UI/Panels/GameplayPanelData.h"
#include "UI/Panels/GameplayPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class ScoreTextUI;

// The run's HUD: the score, the run's coins, the pause button and the power slider. The slider
// shows the power's charge and, while a power or a protection runs, the time it has left; charge
// updates that arrive during such a countdown are kept and shown once it ends.
class GameplayPanel : public UIPanelSingleton<GameplayPanel, GameplayPanelData> {
public:
    using DummyDataGenerator = GameplayPanelDummyDataGenerator;
    using Sprite = Engine::AssetReference;

    static constexpr std::string_view kMissingManagerMessage =
        "GameplayPanel: no GameUIManager to open the pause panel";

    IUIPanelAnimation* OpenCloseAnimation() override {
        return _animation ? _animation : &_escapeToEdgesAnimation;
    }
    // The authored animation, or none for the panel's own, which opens and closes at once. It must
    // outlive its use.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // Registers and collects the controls, binds the pause button (its earlier listeners
    // removed), shows a score of 0, empties the slider and keeps the background's authored colour.
    // The coin text keeps what the scene gave it.
    void Initialize() override;
    void InitializeScreen(const GameplayPanelData& panelData) override;

    // The pause button: the pause popup on top, then the game paused. Does nothing while a
    // tutorial step waits for its move: the game is paused already and the hint shows the way on.
    void Pause();

    // The coin text in plain decimal digits.
    void SetCoinText(int value);
    // A charge update: `value` of a full charge, `max` when full, over `duration` seconds. During
    // a power countdown it is only kept, the last one wins.
    void UpdatePowerSlider(float value, bool max, const Sprite& icon, float duration);
    // A power or protection of `duration` seconds: the slider runs from 1 to 0 with `icon`, then
    // shows the kept charge with `afterIcon`. A new call restarts the countdown; the earlier one's
    // end never runs.
    void UsePowerUp(float duration, const Sprite& icon, const Sprite& afterIcon);

    // The scene's parts.
    void SetScoreTextUI(ScoreTextUI* score);
    void SetPauseButton(Engine::Button* button);
    void SetPowerUpSlider(Engine::Slider* slider);
    void SetPowerUpReadyColor(Engine::Color color) { _powerUpReadyColor = color; }
    void SetPowerUpBackgroundImage(Engine::Image* image);
    void SetCoinText(Engine::Text* text);
    void SetPowerUpIcon(Engine::Image* icon);

    ScoreTextUI* GetScoreTextUI() const { return _scoreTextUI.Get(); }
    Engine::Button* PauseButton() const { return _pauseButton.Get(); }
    Engine::Slider* PowerUpSlider() const { return _powerUpSlider.Get(); }
    Engine::Color PowerUpReadyColor() const { return _powerUpReadyColor; }
    Engine::Image* PowerUpBackgroundImage() const { return _powerUpBackgroundImage.Get(); }
    Engine::Text* CoinText() const { return _coinText.Get(); }
    Engine::Image* PowerUpIcon() const { return _powerUpIcon.Get(); }

    // True while a power's countdown is on the slider.
    bool IsPowerUpUsing() const { return _powerUpUsing; }

private:
    void RestoreBackground();
    void StopBackgroundTweens();
    void OnSliderTweenDone(bool max);
    void OnCountdownDone(const Sprite& afterIcon);
    Sprite _afterIcon;  // the icon the running countdown ends on

    Engine::Ref<ScoreTextUI> _scoreTextUI;
    Engine::Ref<Engine::Button> _pauseButton;
    // No movement of its own until the panel animations land; it appears and goes at once.
    UINoAnimation _escapeToEdgesAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::Slider> _powerUpSlider;
    Engine::Color _powerUpReadyColor{1.0f, 0.84f, 0.0f, 1.0f};
    Engine::Ref<Engine::Image> _powerUpBackgroundImage;
    Engine::Ref<Engine::Text> _coinText;
    Engine::Ref<Engine::Image> _powerUpIcon;

    Engine::Color _cachedPowerUpBackgroundColor = Engine::Color::white();
    bool _powerUpUsing = false;
    float _cachedPowerUpValue = 0;
    bool _cachedPowerUpMax = false;
};

}  // namespace TulverminkRemaster::UI
