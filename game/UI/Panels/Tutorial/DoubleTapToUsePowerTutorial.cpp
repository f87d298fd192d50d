/*
 * Builds a hand image with three anchor points and moves the hand between them in an endless
 * double-tap loop. Awake creates the objects and fills the refs; OnEnable needs those refs, reads
 * the anchors' positions and starts the sequence once.
 */
#include "UI/Panels/Tutorial/DoubleTapToUsePowerTutorial.h"

#include "UI/Panels/Tutorial/TutorialHintCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

namespace {
// The tap lands a little below the screen's middle; the hand comes from below right of it.
constexpr Engine::Vector2 kTapPoint{0, -120};
// Added to the tap point (0, -120), this puts the top of the lift at (0, -80).
constexpr Engine::Vector2 kMidOffset{0, 40};
// Likewise the hand starts and ends each loop at (160, -280).
constexpr Engine::Vector2 kStartOffset{160, -160};
}  // namespace

void DoubleTapToUsePowerTutorial::Awake() {
    Engine::RectTransform* canvas = TutorialHint::BuildCanvas(*this);
    _cursorEnd = TutorialHint::MakeAnchor("CursorEnd", *canvas, kTapPoint);
    _cursorMid = TutorialHint::MakeAnchor("CursorMid", *canvas, kTapPoint + kMidOffset);
    _cursorStart = TutorialHint::MakeAnchor("CursorStart", *canvas, kTapPoint + kStartOffset);
    Engine::Image* hand = TutorialHint::MakeImage("Cursor", *canvas, kTapPoint + kStartOffset,
                                                  {TutorialHint::HandSize, TutorialHint::HandSize});
    hand->SetSprite({TutorialHint::HandSprite});
    _cursor = hand->gameObject()->GetComponent<Engine::RectTransform>();
}

void DoubleTapToUsePowerTutorial::OnEnable() {
    // The flag keeps a second enabling from starting another endless sequence on the same hand.
    if (_played || !_cursor || !_cursorStart || !_cursorMid || !_cursorEnd) return;
    _played = true;
    Engine::RectTransform* cursor = _cursor.Get();
    const Engine::Vector2 start = _cursorStart->position();
    const Engine::Vector2 mid = _cursorMid->position();
    const Engine::Vector2 end = _cursorEnd->position();
    // The last leg returns to this point, so each restart joins on without a jump. One loop takes
    // 0.6 + 0.1 + 0.1 + 0.6 = 1.4 seconds.
    cursor->SetPosition(start);
    // The sequence and its legs are named after the hand, so they go when the copy does.
    Engine::Tweens::CreateSequence(cursor)
        .Append(Engine::UITweens::MoveTo(cursor, end, GoSeconds).SetEase(_goEase))
        .Append(Engine::UITweens::MoveTo(cursor, mid, TapSeconds).SetEase(_backEase))
        .Append(Engine::UITweens::MoveTo(cursor, end, TapSeconds).SetEase(_goEase))
        .Append(Engine::UITweens::MoveTo(cursor, start, GoSeconds).SetEase(_backEase))
        .SetLoops(-1, Engine::LoopType::Restart);
}

}  // namespace TulverminkRemaster::UI
