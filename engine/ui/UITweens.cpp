#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine {

// The raw pointers below are safe: the tween pool checks that its target is alive before every
// read and write, and the target is the control itself.

Tween UITweens::ToColor(Graphic* graphic, Color end, float duration) {
    return Tweens::ToColor(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, end,
        duration);
}

Tween UITweens::ToAlpha(Graphic* graphic, float endAlpha, float duration) {
    return Tweens::ToAlpha(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); },
        endAlpha, duration);
}

Tween UITweens::ToValue(Slider* slider, float end, float duration) {
    return Tweens::ToFloat(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, end, duration);
}

Tween UITweens::MoveTo(RectTransform* rect, Vector2 point, float duration) {
    return Tweens::ToVector3(
        rect,
        [rect] {
            const Vector2 p = rect->position();
            return Vector3(p.x, p.y, 0);
        },
        [rect](Vector3 v) { rect->SetPosition({v.x, v.y}); }, Vector3(point.x, point.y, 0), duration);
}

}  // namespace Engine
