#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The swipe hint a tutorial step shows while the run waits: an arrow the way to swipe and a hand
// that sweeps that way and back for as long as the hint exists. It builds its canvas, hand,
// arrow and the two anchors itself when the copy wakes; the template gives the arrow's sprite,
// how far and which way the hand travels, and the ease.
class InGameMoveHandTutorialPanel : public Engine::Component {
public:
    // One sweep, start to end; the way back takes as long.
    static constexpr float SweepSeconds = 1.0f;

    template <class V>
    void VisitFields(V& v) {
        v("_waySprite", _waySprite);
        v("_cursorTravel", _cursorTravel);
        v("_ease", _ease);
    }

    void Awake() override;
    void OnEnable() override;

    Engine::RectTransform* Cursor() const { return _cursor.Get(); }
    Engine::RectTransform* CursorStart() const { return _cursorStart.Get(); }
    Engine::RectTransform* CursorEnd() const { return _cursorEnd.Get(); }
    Engine::Image* WayImage() const { return _wayImage.Get(); }

private:
    Engine::AssetReference _waySprite;
    Engine::Vector3 _cursorTravel{};  // UI units on the screen; z is not used
    Engine::Ease _ease = Engine::Ease::InOutSine;

    Engine::Ref<Engine::RectTransform> _cursor;
    Engine::Ref<Engine::RectTransform> _cursorStart;
    Engine::Ref<Engine::RectTransform> _cursorEnd;
    Engine::Ref<Engine::Image> _wayImage;
    bool _played = false;
};

}  // namespace TulverminkRemaster::UI
