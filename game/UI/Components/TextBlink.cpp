#include "UI/Components/TextBlink.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

void TextBlink::Blink(Engine::Text& text) {
    if (_tween.IsActive()) {
        _tween.Kill();
        Engine::Color c = text.color();
        c.a = _restAlpha;
        text.SetColor(c);
    } else {
        _restAlpha = text.color().a;
    }
    text.gameObject()->SetActive(true);
    _tween = Engine::UITweens::ToAlpha(&text, BlinkAlpha, BlinkLegSeconds).SetLoops(BlinkLoops, Engine::LoopType::Yoyo);
}

}  // namespace TulverminkRemaster::UI
