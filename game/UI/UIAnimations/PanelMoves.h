#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {

// The moves the panel animations share: a part snapped to a screen point, or tweened there and
// completed at once when the movement is instant. A part that is not assigned is skipped.
void PlaceAt(const Engine::Ref<Engine::RectTransform>& part, Engine::Vector2 point);
Engine::Tween MovePart(const Engine::Ref<Engine::RectTransform>& part, Engine::Vector2 point, float duration,
                       Engine::Ease ease, bool isInstant, float delay = 0.0f);

}  // namespace TulverminkRemaster::UI
