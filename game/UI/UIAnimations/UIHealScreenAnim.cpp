/*
 * Fades a full-screen flash when the panel hides, and does nothing visible on show.
 */
#include "UI/UIAnimations/UIHealScreenAnim.h"

#include "UI/UISettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

void UIHealScreenAnim::SetImage(Engine::Image* image) { _healScreenImage = image; }

void UIHealScreenAnim::ShowAnimation(Action callback, bool /*isInstant*/) {
    if (callback) callback();
}

void UIHealScreenAnim::HideAnimation(Action callback, bool /*isInstant*/) {
    Engine::Image* image = _healScreenImage.Get();
    if (!image) {
        // With no image there is no fade to wait for, so the callback runs now and the hide still
        // finishes.
        if (callback) callback();
        return;
    }
    // An earlier fade leaves alpha at 0, so it is reset before each new one.
    image->SetColor({1, 1, 1, 1});
    Engine::Tween fade = Engine::UITweens::ToAlpha(image, 0, UISettings::Current().HealScreenFadeDuration());
    if (callback) fade.OnComplete(std::move(callback));
}

}  // namespace TulverminkRemaster::UI
