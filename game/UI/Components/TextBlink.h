#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Text;
}

namespace TulverminkRemaster::UI {

// The blink of an error or hint text: its alpha goes to BlinkAlpha and back, BlinkLoops legs of
// BlinkLegSeconds, ending where it started. A blink started while one runs starts again from the
// text's resting alpha, not from wherever the running one stood, so repeated errors never leave
// the text dimmed.
class TextBlink {
public:
    static constexpr float BlinkLegSeconds = 0.05f;
    static constexpr float BlinkAlpha = 0.5f;
    static constexpr int BlinkLoops = 10;

    void Blink(Engine::Text* text);
    // Ends a running blink at the resting alpha.
    void Stop();
    bool IsBlinking() const { return _tween.IsActive(); }

private:
    Engine::Ref<Engine::Text> _text;
    float _restAlpha = 1.0f;
    Engine::Tween _tween;
};

}  // namespace TulverminkRemaster::UI
