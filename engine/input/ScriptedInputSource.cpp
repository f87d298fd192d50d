/*
 * Keeps a list of input events in frame order and hands the due ones to an IInputEvents at each
 * poll. The adding methods all go through Add, which places the event among those still waiting,
 * and Poll moves _next over them as it delivers. Delivered events stay in the list, before _next,
 * until Clear.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

ScriptedInputSource& ScriptedInputSource::TouchDown(std::int64_t frame, Vector2 position, int fingerId) {
    return Add({frame, Kind::TouchDown, fingerId, KeyCode::None, position});
}
ScriptedInputSource& ScriptedInputSource::TouchMove(std::int64_t frame, Vector2 position, int fingerId) {
    return Add({frame, Kind::TouchMove, fingerId, KeyCode::None, position});
}
ScriptedInputSource& ScriptedInputSource::TouchUp(std::int64_t frame, Vector2 position, int fingerId) {
    return Add({frame, Kind::TouchUp, fingerId, KeyCode::None, position});
}
ScriptedInputSource& ScriptedInputSource::TouchCancel(std::int64_t frame, int fingerId) {
    return Add({frame, Kind::TouchCancel, fingerId, KeyCode::None, Vector2::zero()});
}
ScriptedInputSource& ScriptedInputSource::KeyDown(std::int64_t frame, KeyCode key) {
    // Key events carry -1 as their finger, which Poll does not read for them.
    return Add({frame, Kind::KeyDown, -1, key, Vector2::zero()});
}
ScriptedInputSource& ScriptedInputSource::KeyUp(std::int64_t frame, KeyCode key) {
    return Add({frame, Kind::KeyUp, -1, key, Vector2::zero()});
}

ScriptedInputSource& ScriptedInputSource::MouseWheel(std::int64_t frame, Vector2 position, float notches) {
    return Add({frame, Kind::Wheel, -1, KeyCode::None, position, notches});
}

ScriptedInputSource& ScriptedInputSource::Add(const Scripted& e) {
    // After the events of the same frame (order of adding) and never before the delivered ones.
    auto at = std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), e.frame,
                               [](std::int64_t frame, const Scripted& s) { return frame < s.frame; });
    // With frames 3, 5 and 5 waiting, a new 5 goes last and a 4 goes between the 3 and the first
    // 5.
    _events.insert(at, e);
    return *this;
}

void ScriptedInputSource::Poll(IInputEvents& events) {
    const std::int64_t now = Time::frameCount();
    // Due means at or before now, so events for frames 3 and 4 both go out at a poll in frame 4 if
    // none came in between.
    while (_next < _events.size() && _events[_next].frame <= now) {
        const Scripted& e = _events[_next++];
        switch (e.kind) {
            case Kind::TouchDown: events.TouchDown(e.fingerId, e.position); break;
            case Kind::TouchMove: events.TouchMove(e.fingerId, e.position); break;
            case Kind::TouchUp: events.TouchUp(e.fingerId, e.position); break;
            case Kind::TouchCancel: events.TouchCancel(e.fingerId); break;
            case Kind::KeyDown: events.KeyDown(e.key); break;
            case Kind::KeyUp: events.KeyUp(e.key); break;
            case Kind::Wheel: events.MouseWheel(e.position, e.notches); break;
        }
    }
}

// _next must go back together with the list: Add starts its search at that offset, which would lie
// past the end of an emptied list.
void ScriptedInputSource::Clear() {
    _events.clear();
    _next = 0;
}

}  // namespace Engine
