#pragma once
#include "General/DataAssetSingleton.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"

namespace TulverminkRemaster::UI {

// Durations, eases and numbers of the interface: the loading screen, the panel animations, the
// toggles, the score label, the end-of-run panel and the popup dim. Read from
// assets/settings/UISettings.json; a member the file leaves out keeps the value below. Readers
// fetch Current() at each use and never cache it.
class UISettings : public General::DataAssetSingleton<UISettings> {
public:
    static constexpr const char* TypeName = "UISettings";

    // The registered asset; while none is registered, one instance with the values below, with
    // one warning per process, so a start-up that failed to read its settings still animates.
    static const UISettings& Current();

    // splash logo pop
    Engine::Ease LoadingScreenIconShowEase() const { return _loadingScreenIconShowEase; }
    // splash logo pop and the wait after the second logo, s
    float LoadingScreenIconShowDuration() const { return _loadingScreenIconShowDuration; }
    // wait between the two splash logos, s
    float LoadingScreenIconShowDelay() const { return _loadingScreenIconShowDelay; }
    // extra wait after the second logo, s
    float LoadingScreenDelayAfterShowingIcons() const { return _loadingScreenDelayAfterShowingIcons; }
    // wait before the first logo, s
    float LoadingScreenStartDelay() const { return _loadingScreenStartDelay; }
    // loading circle, degrees per second
    float LeaderBoardCircleSpeed() const { return _leaderBoardCircleSpeed; }
    // heal flash fade, s
    float HealScreenFadeDuration() const { return _healScreenFadeDuration; }
    // end-of-run count-up, s
    float DeadPanelAnimationDuration() const { return _deadPanelAnimationDuration; }
    // end-of-run stagger, s
    float DeadPanelDelay() const { return _deadPanelDelay; }
    // escape-to-edges movement, s
    float EscapeToEdgesPanelAnimationDuration() const { return _escapeToEdgesPanelAnimationDuration; }
    // escape-to-edges movement
    Engine::Ease EscapeToEdgesPanelAnimationEase() const { return _escapeToEdgesPanelAnimationEase; }
    // characters panel camera move, s
    float CharacterPanelCameraAnimationDuration() const { return _characterPanelCameraAnimationDuration; }
    // characters panel camera move
    Engine::Ease CharacterPanelCameraAnimationEase() const { return _characterPanelCameraAnimationEase; }
    // popup scale and dim, s
    float PopupAnimationDuration() const { return _popupAnimationDuration; }
    // popup opening
    Engine::Ease PopupAnimationEase() const { return _popupAnimationEase; }
    // popup closing
    Engine::Ease PopupAnimationCloseEase() const { return _popupAnimationCloseEase; }
    // slide in and out, s
    float SlideAnimationDuration() const { return _slideAnimationDuration; }
    // slide in
    Engine::Ease SlideAnimationOpenEase() const { return _slideAnimationOpenEase; }
    // slide out
    Engine::Ease SlideAnimationCloseEase() const { return _slideAnimationCloseEase; }
    // toggle image colour when on
    Engine::Color ToggleButtonOnColor() const { return _toggleButtonOnColor; }
    // toggle image colour when off
    Engine::Color ToggleButtonOffColor() const { return _toggleButtonOffColor; }
    // toggle knob and colour, s
    float ToggleSwitchDuration() const { return _toggleSwitchDuration; }
    // toggle knob and colour
    Engine::Ease ToggleSwitchEase() const { return _toggleSwitchEase; }
    // score label: digits shown at least, zero-padded
    int LeastDigitCountOfScore() const { return _leastDigitCountOfScore; }
    // score label: pixels per character
    int ScoreCharacterWidthPx() const { return _scoreCharacterWidthPx; }
    // loading cover movement, s
    float MarbeckLoadingScreenAnimDuration() const { return _marbeckLoadingScreenAnimDuration; }
    // loading cover front part to the centre
    Engine::Ease MarbeckLoadingScreenToCenterEase() const { return _marbeckLoadingScreenToCenterEase; }
    // loading cover front part away
    Engine::Ease MarbeckLoadingScreenToDownEase() const { return _marbeckLoadingScreenToDownEase; }
    // loading cover background to the centre
    Engine::Ease MarbeckLoadingScreenToCenterBackgroundEase() const { return _marbeckLoadingScreenToCenterBackgroundEase; }
    // loading cover background away
    Engine::Ease MarbeckLoadingScreenToDownBackgroundEase() const { return _marbeckLoadingScreenToDownBackgroundEase; }
    // loading cover stagger, s
    float MarbeckLoadingScreenDelay() const { return _marbeckLoadingScreenDelay; }
    // alpha of popup dims, 0 to 1
    float ScreenDimAlpha() const { return _screenDimAlpha; }

    template <class V>
    void VisitMembers(V& v) {
        v("_loadingScreenIconShowEase", _loadingScreenIconShowEase);
        v("_loadingScreenIconShowDuration", _loadingScreenIconShowDuration);
        v("_loadingScreenIconShowDelay", _loadingScreenIconShowDelay);
        v("_loadingScreenDelayAfterShowingIcons", _loadingScreenDelayAfterShowingIcons);
        v("_loadingScreenStartDelay", _loadingScreenStartDelay);
        v("_leaderBoardCircleSpeed", _leaderBoardCircleSpeed);
        v("_healScreenFadeDuration", _healScreenFadeDuration);
        v("_deadPanelAnimationDuration", _deadPanelAnimationDuration);
        v("_deadPanelDelay", _deadPanelDelay);
        v("_escapeToEdgesPanelAnimationDuration", _escapeToEdgesPanelAnimationDuration);
        v("_escapeToEdgesPanelAnimationEase", _escapeToEdgesPanelAnimationEase);
        v("_characterPanelCameraAnimationDuration", _characterPanelCameraAnimationDuration);
        v("_characterPanelCameraAnimationEase", _characterPanelCameraAnimationEase);
        v("_popupAnimationDuration", _popupAnimationDuration);
        v("_popupAnimationEase", _popupAnimationEase);
        v("_popupAnimationCloseEase", _popupAnimationCloseEase);
        v("_slideAnimationDuration", _slideAnimationDuration);
        v("_slideAnimationOpenEase", _slideAnimationOpenEase);
        v("_slideAnimationCloseEase", _slideAnimationCloseEase);
        v("_toggleButtonOnColor", _toggleButtonOnColor);
        v("_toggleButtonOffColor", _toggleButtonOffColor);
        v("_toggleSwitchDuration", _toggleSwitchDuration);
        v("_toggleSwitchEase", _toggleSwitchEase);
        v("_leastDigitCountOfScore", _leastDigitCountOfScore);
        v("_scoreCharacterWidthPx", _scoreCharacterWidthPx);
        v("_marbeckLoadingScreenAnimDuration", _marbeckLoadingScreenAnimDuration);
        v("_marbeckLoadingScreenToCenterEase", _marbeckLoadingScreenToCenterEase);
        v("_marbeckLoadingScreenToDownEase", _marbeckLoadingScreenToDownEase);
        v("_marbeckLoadingScreenToCenterBackgroundEase", _marbeckLoadingScreenToCenterBackgroundEase);
        v("_marbeckLoadingScreenToDownBackgroundEase", _marbeckLoadingScreenToDownBackgroundEase);
        v("_marbeckLoadingScreenDelay", _marbeckLoadingScreenDelay);
        v("_screenDimAlpha", _screenDimAlpha);
    }

private:
    Engine::Ease _loadingScreenIconShowEase = Engine::Ease::OutBack;
    float _loadingScreenIconShowDuration = 0.5f;
    float _loadingScreenIconShowDelay = 0.5f;
    float _loadingScreenDelayAfterShowingIcons = 0.5f;
    float _loadingScreenStartDelay = 0.5f;
    float _leaderBoardCircleSpeed = 100.0f;
    float _healScreenFadeDuration = 0.5f;
    float _deadPanelAnimationDuration = 0.5f;
    float _deadPanelDelay = 0.05f;
    float _escapeToEdgesPanelAnimationDuration = 0.5f;
    Engine::Ease _escapeToEdgesPanelAnimationEase = Engine::Ease::OutQuart;
    float _characterPanelCameraAnimationDuration = 0.5f;
    Engine::Ease _characterPanelCameraAnimationEase = Engine::Ease::OutQuart;
    float _popupAnimationDuration = 0.5f;
    Engine::Ease _popupAnimationEase = Engine::Ease::OutBack;
    Engine::Ease _popupAnimationCloseEase = Engine::Ease::OutCubic;
    float _slideAnimationDuration = 0.5f;
    Engine::Ease _slideAnimationOpenEase = Engine::Ease::OutQuart;
    Engine::Ease _slideAnimationCloseEase = Engine::Ease::OutQuart;
    Engine::Color _toggleButtonOnColor = Engine::Color(1, 1, 1, 1);
    Engine::Color _toggleButtonOffColor = Engine::Color(1, 1, 1, 1);
    float _toggleSwitchDuration = 0.2f;
    Engine::Ease _toggleSwitchEase = Engine::Ease::Linear;
    int _leastDigitCountOfScore = 6;
    int _scoreCharacterWidthPx = 50;
    float _marbeckLoadingScreenAnimDuration = 1.0f;
    Engine::Ease _marbeckLoadingScreenToCenterEase = Engine::Ease::OutCubic;
    Engine::Ease _marbeckLoadingScreenToDownEase = Engine::Ease::InCubic;
    Engine::Ease _marbeckLoadingScreenToCenterBackgroundEase = Engine::Ease::Linear;
    Engine::Ease _marbeckLoadingScreenToDownBackgroundEase = Engine::Ease::Linear;
    float _marbeckLoadingScreenDelay = 0.5f;
    float _screenDimAlpha = 0.6f;
};

}  // namespace TulverminkRemaster::UI
