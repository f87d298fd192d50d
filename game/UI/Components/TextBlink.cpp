/*
 * Runs one alpha blink at a time and remembers the text's resting alpha, so a blink cut short can
 * be undone.
 */
#include "UI/Components/TextBlink.h"

#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

void TextBlink::Blink(Engine::Text* text) {
    if (!text) return;
    if (_tween.IsActive() && _text.Get() == text) {
        Stop();
    } else {
        // Has to run before _text and _restAlpha change, so that the previous text gets its own
        // alpha back.
        Stop();
        _text = Engine::Ref<Engine::Text>(text);
        _restAlpha = text->color().a;
    }
    _tween = Engine::UITweens::ToAlpha(text, BlinkAlpha, BlinkLegSeconds).SetLoops(BlinkLoops, Engine::LoopType::Yoyo);
}

void TextBlink::Stop() {
    if (!_tween.IsActive()) return;
    _tween.Kill();
    if (Engine::Text* text = _text.Get()) {
        Engine::Color c = text->color();
        c.a = _restAlpha;
        text->SetColor(c);
    }
}

}  // namespace TulverminkRemaster::UI
