#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {

// The main menu's hint: a hand moving back and forth between two anchors. When the layout moves
// the start anchor up or down, the hand starts over from the anchors' new places.
class TutorialPanel : public Engine::Component {
public:
    static constexpr float MoveSeconds = 1.0f;
    static constexpr float MovedThreshold = 0.01f;

    void SetParts(Engine::RectTransform* cursor, Engine::RectTransform* cursorStart, Engine::RectTransform* cursorEnd,
                  Engine::Ease ease);

    void OnEnable() override;
    void Update() override;

    Engine::RectTransform* Cursor() const { return _cursor.Get(); }
    const Engine::Tween& CurrentTween() const { return _tween; }

private:
    void StartMove();

    Engine::Ref<Engine::RectTransform> _cursor;
    Engine::Ref<Engine::RectTransform> _cursorStart;
    Engine::Ref<Engine::RectTransform> _cursorEnd;
    Engine::Ease _ease = Engine::Ease::InOutSine;
    float _cachedPosY = 0;
    bool _started = false;
    Engine::Tween _tween;
};

}  // namespace TulverminkRemaster::UI
