/*
 * Turns raw touch and key events into a state that holds still for a frame. Touch and key events
 * pass through Apply, which either changes the state or queues the event when it would hide a
 * phase or mark set in the same frame. BeginFrame clears those marks and replays the queue, so it
 * must run before the frame's new events. The wheel bypasses the queue and just adds up.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

InputState::InputState() {
    _touches.reserve(ReservedTouches);
    _deferred.reserve(ReservedTouches);
    _replay.reserve(ReservedTouches);
}

void InputState::BeginFrame() {
    // Finished touches stay readable for the frame they end in and go now, which frees the finger
    // for a waiting down in the replay.
    std::erase_if(_touches, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    _down.fill(false);
    _up.fill(false);
    _wheel = 0;
    // Replay what the last frame had to hold back, before this frame's events; swapping keeps
    // both buffers' capacity.
    _replay.swap(_deferred);
    _deferred.clear();
    // Apply may queue an event again, which is why the loop walks a separate buffer. Down, up,
    // down of one finger in a single frame shows Began, then Ended in the next frame, then Began
    // again in the third.
    for (const RawEvent& e : _replay) Apply(e);
    _replay.clear();
}

void InputState::Clear() {
    _touches.clear();
    _deferred.clear();
    _replay.clear();
    // Held keys are dropped without an up mark, and a later KeyUp for one of them does nothing.
    _held.fill(false);
    _down.fill(false);
    _up.fill(false);
    _wheel = 0;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
    Apply({Kind::TouchDown, fingerId, KeyCode::None, position});
}
void InputState::TouchMove(int fingerId, Vector2 position) {
    Apply({Kind::TouchMove, fingerId, KeyCode::None, position});
}
void InputState::TouchUp(int fingerId, Vector2 position) { Apply({Kind::TouchUp, fingerId, KeyCode::None, position}); }
void InputState::TouchCancel(int fingerId) { Apply({Kind::TouchCancel, fingerId, KeyCode::None, Vector2::zero()}); }
void InputState::KeyDown(KeyCode key) { Apply({Kind::KeyDown, -1, key, Vector2::zero()}); }
void InputState::KeyUp(KeyCode key) { Apply({Kind::KeyUp, -1, key, Vector2::zero()}); }
void InputState::MouseWheel(Vector2 position, float notches) {
    // Turns within a frame add up, so 1 and -1 give 0, while the position is that of the last one.
    _wheel += notches;
    _wheelAt = position;
}

Touch* InputState::Find(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::HasDeferred(const RawEvent& e) const {
    // Once one event of a finger or key waits, the later ones wait behind it to keep their order.
    for (const RawEvent& d : _deferred) {
        // Touch and key events are kept apart because each carries only a filler in the other's
        // field, so a waiting finger never holds back a key.
        if (IsTouch(d.kind) != IsTouch(e.kind)) continue;
        if (IsTouch(e.kind) ? d.fingerId == e.fingerId : d.key == e.key) return true;
    }
    return false;
}

void InputState::Apply(const RawEvent& e) {
    if (HasDeferred(e)) {
        _deferred.push_back(e);
        return;
    }
    if (IsTouch(e.kind))
        ApplyTouch(e);
    else
        ApplyKey(e);
}

void InputState::ApplyTouch(const RawEvent& e) {
    Touch* t = Find(e.fingerId);
    if (e.kind == Kind::TouchDown) {
        if (!t) {
            _touches.push_back({e.fingerId, TouchPhase::Began, e.position, Vector2::zero()});
            return;
        }
        if (IsOver(t->phase)) {
            _deferred.push_back(e);
            return;
        }
        // A second down for a finger already down: take it as a move, not as a new touch.
    }
    if (!t || IsOver(t->phase)) {
        Debug::LogWarning("Input: event for a finger that is not down was ignored");
        return;
    }
    if (e.kind == Kind::TouchUp || e.kind == Kind::TouchCancel) {
        // A lift in the frame of the down or of a move waits, so that Began or Moved is seen.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Moved) {
            _deferred.push_back(e);
            return;
        }
        if (e.kind == Kind::TouchUp) {
            // The delta must be taken before the position is overwritten.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
        } else {
            // A cancel carries no real position, so the touch keeps its last one.
            t->phase = TouchPhase::Canceled;
        }
        return;
    }
    if (e.position == t->position) return;
    // Moves add up within the frame: x going from 10 to 15 and then to 12 gives 5 - 3 = 2.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // A touch that moves in its first frame stays Began, so readers do not miss its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::ApplyKey(const RawEvent& e) {
    // This check comes before the key is turned into an index for the arrays below.
    if (!IsValidKey(e.key)) {
        Debug::LogError("Input: event for an unknown key code was ignored");
        return;
    }
    const std::size_t k = Index(e.key);
    if (e.kind == Kind::KeyDown) {
        if (_held[k]) return;  // key repeat
        // A press after a release in the same frame waits, as does a release after a press below,
        // so a key never has both marks at once. A quick tap therefore reads as down in one frame
        // and up in the next.
        if (_up[k]) {
            _deferred.push_back(e);
            return;
        }
        _held[k] = true;
        _down[k] = true;
    } else {
        if (!_held[k]) return;
        if (_down[k]) {
            _deferred.push_back(e);
            return;
        }
        _held[k] = false;
        _up[k] = true;
    }
}

}  // namespace Engine
