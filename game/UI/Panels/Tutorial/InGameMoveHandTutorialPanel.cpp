/*
 * Shows a fixed arrow and a hand that sweeps back and forth between two anchors. Awake lays out
 * the objects from the configured travel, then OnEnable gives the arrow its sprite and starts the
 * one endless tween.
 */
#include "UI/Panels/Tutorial/InGameMoveHandTutorialPanel.h"

#include "UI/Panels/Tutorial/TutorialHintCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

namespace {
// The arrow sits above the middle of the screen; the hand's sweep is centred below it.
constexpr Engine::Vector2 kArrowAt{0, 260};
constexpr Engine::Vector2 kArrowSize{240, 240};
constexpr Engine::Vector2 kSweepCentre{0, -40};
}  // namespace

void InGameMoveHandTutorialPanel::Awake() {
    Engine::RectTransform* canvas = TutorialHint::BuildCanvas(*this);
    const Engine::Vector2 travel{_cursorTravel.x, _cursorTravel.y};
    _wayImage = TutorialHint::MakeImage("Way", *canvas, kArrowAt, kArrowSize);
    // The anchors lie half the travel to either side of the sweep's centre: a travel of (200, 0)
    // gives (-100, -40) and (100, -40). A zero travel puts both on the centre, and the hand stands
    // still.
    _cursorStart = TutorialHint::MakeAnchor("CursorStart", *canvas, kSweepCentre - travel * 0.5f);
    _cursorEnd = TutorialHint::MakeAnchor("CursorEnd", *canvas, kSweepCentre + travel * 0.5f);
    Engine::Image* hand = TutorialHint::MakeImage("Cursor", *canvas, kSweepCentre - travel * 0.5f,
                                                  {TutorialHint::HandSize, TutorialHint::HandSize});
    hand->SetSprite({TutorialHint::HandSprite});
    _cursor = hand->gameObject()->GetComponent<Engine::RectTransform>();
}

void InGameMoveHandTutorialPanel::OnEnable() {
    // A hint that has already played is left alone, so enabling it again adds no second tween.
    if (_played || !_cursor || !_cursorStart || !_cursorEnd || !_wayImage) return;
    _played = true;
    _wayImage->SetSprite(_waySprite);
    Engine::RectTransform* cursor = _cursor.Get();
    cursor->SetPosition(_cursorStart->position());
    // Named after the hand, so the tween goes when the copy does.
    Engine::UITweens::MoveTo(cursor, _cursorEnd->position(), SweepSeconds)
        .SetEase(_ease)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace TulverminkRemaster::UI
