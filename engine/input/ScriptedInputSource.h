#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/IInputSource.h"

namespace Engine {

// Input for tests: events listed by the frame in which they are seen (Time::frameCount() of that
// frame; the first RunFrame is frame 1). Events of one frame are delivered in the order they were
// added; an event added for a frame already past is delivered at the next poll.
//
//   source.TouchDown(3, {100, 100}).TouchMove(4, {100, 126}).TouchUp(5, {100, 126})
//         .KeyDown(7, KeyCode::Space);
class ScriptedInputSource final : public IInputSource {
public:
    ScriptedInputSource& TouchDown(std::int64_t frame, Vector2 position, int fingerId = 0);
    ScriptedInputSource& TouchMove(std::int64_t frame, Vector2 position, int fingerId = 0);
    ScriptedInputSource& TouchUp(std::int64_t frame, Vector2 position, int fingerId = 0);
    ScriptedInputSource& TouchCancel(std::int64_t frame, int fingerId = 0);
    ScriptedInputSource& KeyDown(std::int64_t frame, KeyCode key);
    ScriptedInputSource& KeyUp(std::int64_t frame, KeyCode key);
    ScriptedInputSource& MouseWheel(std::int64_t frame, Vector2 position, float notches);

    void Poll(IInputEvents& events) override;

    // True once every listed event has been delivered.
    bool Finished() const { return _next == _events.size(); }
    void Clear();

private:
    enum class Kind : std::uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Wheel };
    struct Scripted {
        std::int64_t frame;
        Kind kind;
        int fingerId;
        KeyCode key;
        Vector2 position;
        float notches = 0;
    };
    ScriptedInputSource& Add(const Scripted& e);

    std::vector<Scripted> _events;  // sorted by frame from _next on
    std::size_t _next = 0;
};

}  // namespace Engine
