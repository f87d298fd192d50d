#pragma once
<<<<<<< HEAD
=======
#include "engine/core/Ref.h"
>>>>>>> account-panels
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}

namespace TulverminkRemaster::UI {

<<<<<<< HEAD
// Shows a message and blinks it: its alpha goes to BlinkAlpha and back, BlinkLoops legs of
// BlinkLegSeconds, ending at the alpha it rests at. A blink started during another starts over from
// that resting alpha, so repeated errors never leave the text dimmed.
=======
// The blink of an error or hint text: its alpha goes to BlinkAlpha and back, BlinkLoops legs of
// BlinkLegSeconds, ending where it started. A blink started while one runs starts again from the
// text's resting alpha, not from wherever the running one stood, so repeated errors never leave
// the text dimmed.
>>>>>>> account-panels
class TextBlink {
public:
    static constexpr float BlinkLegSeconds = 0.05f;
    static constexpr float BlinkAlpha = 0.5f;
    static constexpr int BlinkLoops = 10;

<<<<<<< HEAD
    void Blink(Engine::Text& text);

private:
=======
    void Blink(Engine::Text* text);
    // Ends a running blink at the resting alpha.
    void Stop();
    bool IsBlinking() const { return _tween.IsActive(); }

private:
    Engine::Ref<Engine::Text> _text;
>>>>>>> account-panels
    float _restAlpha = 1.0f;
    Engine::Tween _tween;
};

}  // namespace TulverminkRemaster::UI
