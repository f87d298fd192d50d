/*
 * Runs the pointing hand as one endless tween, started by the first enable and restarted by Update
 * when the start anchor's height changes.
 */
#include "UI/Panels/Tutorial/TutorialPanel.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

void TutorialPanel::SetParts(Engine::RectTransform* cursor, Engine::RectTransform* cursorStart,
                             Engine::RectTransform* cursorEnd, Engine::Ease ease) {
    _cursor = cursor;
    _cursorStart = cursorStart;
    _cursorEnd = cursorEnd;
    _ease = ease;
}

void TutorialPanel::OnEnable() {
    // The hand starts when the hint first shows; later showings keep its endless move.
    if (_started) return;
    _started = true;
    StartMove();
}

void TutorialPanel::Update() {
    const Engine::RectTransform* start = _cursorStart.Get();
    if (!start || !_started) return;
    // Only height is compared, against the value stored at the last start: from 100, a shift to
    // 100.005 is ignored and one to 100.02 restarts the move.
    if (std::fabs(start->position().y - _cachedPosY) > MovedThreshold) StartMove();
}

void TutorialPanel::StartMove() {
    Engine::RectTransform* cursor = _cursor.Get();
    const Engine::RectTransform* start = _cursorStart.Get();
    const Engine::RectTransform* end = _cursorEnd.Get();
    if (!cursor || !start || !end) return;
    // The old tween loops without end, so it must be stopped before a new one drives the same
    // cursor.
    _tween.Kill(false);
    cursor->SetPosition(start->position());
    _tween = Engine::UITweens::MoveTo(cursor, end->position(), MoveSeconds)
                 .SetEase(_ease)
                 .SetLoops(-1, Engine::LoopType::Yoyo);
    // Stored only once a move has begun; the early return above leaves the old height in place.
    _cachedPosY = start->position().y;
}

}  // namespace TulverminkRemaster::UI
