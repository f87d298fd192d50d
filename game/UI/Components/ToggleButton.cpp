/*
 * Turns a switch's state into two tweens of equal length and ease, one for the image's colour and
 * one for the knob's place. The base class decides which state to play, and both of its hooks end
 * in the one routine that picks the colour and the marker by a flag.
 */
#include "UI/Components/ToggleButton.h"

#include "UI/UISettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

void ToggleButton::SetParts(Engine::RectTransform* onPos, Engine::RectTransform* offPos,
                            Engine::RectTransform* onOffTransform, Engine::Image* onOffImage) {
    _onPos = onPos;
    _offPos = offPos;
    _onOffTransform = onOffTransform;
    _onOffImage = onOffImage;
}

void ToggleButton::ToggleSetToOnAnim() { Animate(true); }
void ToggleButton::ToggleSetToOffAnim() { Animate(false); }

void ToggleButton::Animate(bool on) {
    const UISettings& settings = UISettings::Current();
    const float duration = settings.ToggleSwitchDuration();
    const Engine::Ease ease = settings.ToggleSwitchEase();
    // A press during a slide starts from where the knob is.
    if (Engine::Image* image = _onOffImage.Get()) {
        Engine::Tweens::Kill(image);
        Engine::UITweens::ToColor(image, on ? settings.ToggleButtonOnColor() : settings.ToggleButtonOffColor(), duration)
            .SetEase(ease);
    }
    // The two halves are checked apart: without a knob or the chosen marker, the colour still
    // changes and the knob stays where it is.
    Engine::RectTransform* knob = _onOffTransform.Get();
    Engine::RectTransform* marker = (on ? _onPos : _offPos).Get();
    if (knob && marker) {
        Engine::Tweens::Kill(knob);
        Engine::UITweens::MoveTo(knob, marker->position(), duration).SetEase(ease);
    }
}

}  // namespace TulverminkRemaster::UI
