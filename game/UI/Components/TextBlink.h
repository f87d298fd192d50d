#pragma once
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}

namespace TulverminkRemaster::UI {

// Shows a message and blinks it: its alpha goes to BlinkAlpha and back, BlinkLoops legs of
// BlinkLegSeconds, ending at the alpha it rests at. A blink started during another starts over from
// that resting alpha, so repeated errors never leave the text dimmed.
class TextBlink {
public:
    static constexpr float BlinkLegSeconds = 0.05f;
    static constexpr float BlinkAlpha = 0.5f;
    static constexpr int BlinkLoops = 10;

    void Blink(Engine::Text& text);

private:
    float _restAlpha = 1.0f;
    Engine::Tween _tween;
};

}  // namespace TulverminkRemaster::UI
