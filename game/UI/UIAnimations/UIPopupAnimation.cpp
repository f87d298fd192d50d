/*
 * Runs a popup's open and close animations by scaling its transform and fading a dim image behind
 * it. Each run first snaps both parts to their starting pose, then starts a scale tween and a fade
 * of equal duration. The completion callback travels with the scale tween alone. Both parts are
 * held as references and read again at each use, so either may be absent.
 */
#include "UI/UIAnimations/UIPopupAnimation.h"

#include "UI/UISettings.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

namespace {
void SetAlpha(Engine::Image* image, float alpha) {
    Engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

// The scale tween, with the callback on its completion; completed at once when instant.
void Scale(Engine::Transform* popup, Engine::Vector3 end, float duration, Engine::Ease ease, Action callback,
           bool isInstant) {
    // With no popup to scale, the callback still runs at once, so a caller waiting for the end is
    // not left hanging.
    if (!popup) {
        if (callback) callback();
        return;
    }
    Engine::Tween tween = Engine::Tweens::LocalScale(popup, end, duration).SetEase(ease);
    // Attached before Complete(), so an instant run finishes with the callback already in place.
    if (callback) tween.OnComplete(std::move(callback));
    if (isInstant) tween.Complete();
}

void Fade(Engine::Image* dim, float alpha, float duration, bool isInstant) {
    if (!dim) return;
    // No ease set: the library's default.
    Engine::Tween tween = Engine::UITweens::ToAlpha(dim, alpha, duration);
    if (isInstant) tween.Complete();
}
}  // namespace

void UIPopupAnimation::SetParts(Engine::Transform* popup, Engine::Image* screenDim) {
    _popupTransform = popup;
    _screenDim = screenDim;
}

void UIPopupAnimation::PrepareForShowAnimation() {
    if (Engine::Transform* popup = _popupTransform.Get()) popup->SetLocalScale({0, 0, 0});
    if (Engine::Image* dim = _screenDim.Get()) SetAlpha(dim, 0);
}

// Restarts from fully open whatever the current state: a popup caught at scale 0.4 jumps to 1
// before it shrinks.
void UIPopupAnimation::PrepareForHideAnimation() {
    if (Engine::Transform* popup = _popupTransform.Get()) popup->SetLocalScale({1, 1, 1});
    if (Engine::Image* dim = _screenDim.Get()) SetAlpha(dim, UISettings::Current().ScreenDimAlpha());
}

void UIPopupAnimation::ShowAnimation(Action callback, bool isInstant) {
    PrepareForShowAnimation();
    const UISettings& settings = UISettings::Current();
    const float d = settings.PopupAnimationDuration();
    Scale(_popupTransform.Get(), {1, 1, 1}, d, settings.PopupAnimationEase(), std::move(callback), isInstant);
    Fade(_screenDim.Get(), settings.ScreenDimAlpha(), d, isInstant);
}

void UIPopupAnimation::HideAnimation(Action callback, bool isInstant) {
    PrepareForHideAnimation();
    const UISettings& settings = UISettings::Current();
    const float d = settings.PopupAnimationDuration();
    Scale(_popupTransform.Get(), {0, 0, 0}, d, settings.PopupAnimationCloseEase(), std::move(callback), isInstant);
    Fade(_screenDim.Get(), 0, d, isInstant);
}

}  // namespace TulverminkRemaster::UI
