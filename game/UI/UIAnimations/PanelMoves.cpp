/*
 * Places or tweens a single panel part, skipping one that is not assigned.
 */
#include "UI/UIAnimations/PanelMoves.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

void PlaceAt(const Engine::Ref<Engine::RectTransform>& part, Engine::Vector2 point) {
    if (Engine::RectTransform* rect = part.Get()) rect->SetPosition(point);
}

Engine::Tween MovePart(const Engine::Ref<Engine::RectTransform>& part, Engine::Vector2 point, float duration,
                       Engine::Ease ease, bool isInstant, float delay) {
    Engine::RectTransform* rect = part.Get();
    // A missing part yields a default tween, so callers can pass all their parts without checking
    // them.
    if (!rect) return {};
    Engine::Tween tween = Engine::UITweens::MoveTo(rect, point, duration).SetEase(ease).SetDelay(delay);
    // Completing jumps to the end point, so duration and delay do not hold up an instant move.
    if (isInstant) tween.Complete();
    return tween;
}

}  // namespace TulverminkRemaster::UI
