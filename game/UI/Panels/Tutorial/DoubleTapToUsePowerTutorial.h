#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The double-tap hint a tutorial step shows while the run waits: a hand that comes in to the tap
// point, taps twice (up to the mid point and down again) and goes back, over and over, each loop
// from its beginning. It builds its canvas, hand and anchors itself when the copy wakes.
class DoubleTapToUsePowerTutorial : public Engine::Component {
public:
    static constexpr float GoSeconds = 0.6f;
    static constexpr float TapSeconds = 0.1f;
    // One whole loop: in, up, down and back.
    static constexpr float LoopSeconds = 2 * GoSeconds + 2 * TapSeconds;

    template <class V>
    void VisitFields(V& v) {
        v("_goEase", _goEase);
        v("_backEase", _backEase);
    }

    void Awake() override;
    void OnEnable() override;

    Engine::RectTransform* Cursor() const { return _cursor.Get(); }
    Engine::RectTransform* CursorStart() const { return _cursorStart.Get(); }
    Engine::RectTransform* CursorMid() const { return _cursorMid.Get(); }
    Engine::RectTransform* CursorEnd() const { return _cursorEnd.Get(); }

private:
    Engine::Ease _goEase = Engine::Ease::OutCubic;
    Engine::Ease _backEase = Engine::Ease::InCubic;

    Engine::Ref<Engine::RectTransform> _cursor;
    Engine::Ref<Engine::RectTransform> _cursorStart;
    Engine::Ref<Engine::RectTransform> _cursorMid;
    Engine::Ref<Engine::RectTransform> _cursorEnd;
    bool _played = false;
};

}  // namespace TulverminkRemaster::UI
