/*
 * Moves a front layer and a background across the screen to hide and reveal scene changes, and
 * pops two logos in a timed routine. Initialize makes the whole object tree outlive scene loads,
 * so one panel serves both sides of a change. The cover brings the layers from top to centre, and
 * the uncover takes them from centre to bottom. Each reports through a callback tied to the layer
 * that starts late and so arrives last. Timings and eases come from the current UISettings.
 */
#include "UI/Panels/Global/LoadingPanel.h"

#include "UI/ScreenPositionReferenceManager.h"
#include "UI/UIAnimations/PanelMoves.h"
#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

namespace {
void SetActive(const Engine::Ref<Engine::Transform>& t, bool active) {
    if (Engine::Transform* tr = t.Get()) tr->gameObject()->SetActive(active);
}
void Place(const Engine::Ref<Engine::RectTransform>& layer, Engine::Vector2 point) { PlaceAt(layer, point); }
Engine::Tween Move(const Engine::Ref<Engine::RectTransform>& layer, Engine::Vector2 point, float duration,
                   Engine::Ease ease, float delay) {
    return MovePart(layer, point, duration, ease, false, delay);
}
}  // namespace

void LoadingPanel::SetParts(const Parts& parts) {
    _marbeckIcon = parts.marbeckIcon;
    _tessorIcon = parts.tessorIcon;
    _marbeckOriginalIcon = parts.marbeckOriginalIcon;
    _backGround = parts.backGround;
    _frontPanel = parts.frontPanel;
    _loadingText = parts.loadingText;
}

void LoadingPanel::Initialize() {
    UIPanelSingleton::Initialize();
    // Climbs to the topmost ancestor, so that the whole tree holding the panel persists and not
    // just the panel.
    Engine::Transform* root = transform();
    while (root->parent()) root = root->parent();
    Engine::SceneManager::DontDestroyOnLoad(root->gameObject());
}

void LoadingPanel::InitializeScreen(const LoadingScreenPanelData& panelData) {
    UIPanelSingleton::InitializeScreen(panelData);
    if (Engine::GameObject* text = _loadingText.Get()) text->SetActive(panelData.ShowLoadingText);
    SetActive(_marbeckIcon, panelData.ShowMarbeckIcon);
    SetActive(_tessorIcon, panelData.ShowTessorIcon);
    SetActive(_marbeckOriginalIcon, panelData.ShowMarbeckOriginalIcon);
    // An active logo at scale 0 is not visible until PopIcon grows it.
    if (Engine::Transform* icon = _marbeckIcon.Get()) icon->SetLocalScale({0, 0, 0});
    if (Engine::Transform* icon = _tessorIcon.Get()) icon->SetLocalScale({0, 0, 0});
}

float LoadingPanel::AnimDuration() const { return UISettings::Current().MarbeckLoadingScreenAnimDuration(); }
Engine::Ease LoadingPanel::ToCenterEase() const { return UISettings::Current().MarbeckLoadingScreenToCenterEase(); }
Engine::Ease LoadingPanel::ToDownEase() const { return UISettings::Current().MarbeckLoadingScreenToDownEase(); }
Engine::Ease LoadingPanel::ToCenterBackgroundEase() const {
    return UISettings::Current().MarbeckLoadingScreenToCenterBackgroundEase();
}
Engine::Ease LoadingPanel::ToDownBackgroundEase() const {
    return UISettings::Current().MarbeckLoadingScreenToDownBackgroundEase();
}
float LoadingPanel::Delay() const { return UISettings::Current().MarbeckLoadingScreenDelay(); }

void LoadingPanel::ShowIcons(Action callback) { Engine::Routines::Start(*this, &LoadingPanel::Splash, this, std::move(callback)); }

void LoadingPanel::PopIcon(Engine::Transform* icon) {
    // A missing logo is skipped, but the waits in Splash still run, so the callback comes at the
    // same time.
    if (!icon) return;
    const UISettings& settings = UISettings::Current();
    icon->gameObject()->SetActive(true);
    // Reset here too, so a repeated splash grows from nothing instead of from full size.
    icon->SetLocalScale({0, 0, 0});
    Engine::Tweens::LocalScale(icon, {1, 1, 1}, settings.LoadingScreenIconShowDuration())
        .SetEase(settings.LoadingScreenIconShowEase());
}

Engine::Task<> LoadingPanel::Splash(Action callback) {
    if (Engine::GameObject* text = _loadingText.Get()) text->SetActive(false);
    co_await Engine::WaitSeconds(UISettings::Current().LoadingScreenStartDelay());
    PopIcon(_marbeckIcon.Get());
    // PopIcon returns at once, so this wait counts from the start of the first pop. With a delay
    // of 0.2 and a pop of 0.5 seconds, the two logos overlap for 0.3.
    co_await Engine::WaitSeconds(UISettings::Current().LoadingScreenIconShowDelay());
    PopIcon(_tessorIcon.Get());
    const UISettings& settings = UISettings::Current();
    // Covers the second logo's whole pop plus the pause after it: 0.5 and 1 give 1.5 seconds
    // before the callback.
    co_await Engine::WaitSeconds(settings.LoadingScreenIconShowDuration() + settings.LoadingScreenDelayAfterShowingIcons());
    if (callback) callback();
}

void LoadingPanel::RunAnimationTopToCenter(Action callback) {
    // An uncover still moving would land its delayed background move after this cover.
    _uncoverFront.Kill();
    _uncoverBack.Kill();
    // Cover and uncover each move a layer for half the configured duration. With a duration of 1
    // and a delay of 0.2, the background arrives at 0.5 seconds and the front layer at 0.7.
    const float t = AnimDuration() * 0.5f;
    const Engine::Vector2 top = ScreenPoints::Top();
    const Engine::Vector2 center = ScreenPoints::Center();
    Place(_frontPanel, top);
    Place(_backGround, top);
    Engine::Tween front = Move(_frontPanel, center, t, ToCenterEase(), Delay());
    if (callback) {
        // With no running move there is no completion to wait for, so the callback runs directly
        // and the caller's next step still happens.
        if (front.IsActive())
            front.OnComplete(std::move(callback));
        else
            callback();
    }
    Move(_backGround, center, t, ToCenterBackgroundEase(), 0.0f);
}

void LoadingPanel::RunAnimationCenterToBottom(Action callback) {
    const float t = AnimDuration() * 0.5f;
    const Engine::Vector2 center = ScreenPoints::Center();
    const Engine::Vector2 bottom = ScreenPoints::Bottom();
    // Both layers are put at the centre first, so the uncover starts from a full cover wherever
    // they were before.
    Place(_frontPanel, center);
    Place(_backGround, center);
    // Both moves are kept so that RunAnimationTopToCenter can kill them.
    _uncoverFront = Move(_frontPanel, bottom, t, ToDownEase(), 0.0f);
    _uncoverBack = Move(_backGround, bottom, t, ToDownBackgroundEase(), Delay());
    if (callback) {
        // The background leaves last because of its delay, so its end marks the screen as clear;
        // an inactive move calls back at once.
        if (_uncoverBack.IsActive())
            _uncoverBack.OnComplete(std::move(callback));
        else
            callback();
    }
}

}  // namespace TulverminkRemaster::UI
