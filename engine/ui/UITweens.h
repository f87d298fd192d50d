#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Graphic;
class RectTransform;
class Slider;

// Tweens of the values panels animate, built on Tweens' getter/setter kinds: they name the control
// as their target, so they die with its object and Tweens::Kill(control) stops them.
class UITweens {
public:
    static Tween ToColor(Graphic* graphic, Color end, float duration);
    // The alpha alone; the other channels stay free for other writers.
    static Tween ToAlpha(Graphic* graphic, float endAlpha, float duration);
    // Writes through SetValue, so the slider's listeners hear each step, as they would a drag.
    static Tween ToValue(Slider* slider, float end, float duration);
    // Moves the pivot's screen point to `point` through SetPosition, starting from where the
    // pivot is when the tween first plays (after its delay).
    static Tween MoveTo(RectTransform* rect, Vector2 point, float duration);
};

}  // namespace Engine
