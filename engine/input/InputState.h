#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/IInputEvents.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

// The touches and keys of one frame, built from raw events. BeginFrame ages the last frame
// (ended touches leave, held ones turn Stationary, the went-down/went-up marks clear); the events
// that follow make up the new frame.
//
// Every phase is seen for at least one frame: a touch that lifts in the frame it began or moved, a
// finger that comes down again in the frame it lifted, and a key released in the frame it went
// down have the later event applied in the next frame.
class InputState final : public IInputEvents {
public:
    // Room for this many fingers and deferred events before a frame allocates.
    static constexpr std::size_t ReservedTouches = 16;

    InputState();

    void BeginFrame();
    void Clear();

    void TouchDown(int fingerId, Vector2 position) override;
    void TouchMove(int fingerId, Vector2 position) override;
    void TouchUp(int fingerId, Vector2 position) override;
    void TouchCancel(int fingerId) override;
    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void MouseWheel(Vector2 position, float notches) override;

    // In the order the fingers came down: the oldest touch first.
    const std::vector<Touch>& touches() const { return _touches; }
    bool GetKey(KeyCode key) const { return IsValidKey(key) && _held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return IsValidKey(key) && _down[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return IsValidKey(key) && _up[Index(key)]; }
    // The wheel's turn this frame, summed, and where the pointer was at its last turn.
    float mouseScrollDelta() const { return _wheel; }
    Vector2 mouseScrollPosition() const { return _wheelAt; }

private:
    enum class Kind : std::uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    struct RawEvent {
        Kind kind;
        int fingerId;
        KeyCode key;
        Vector2 position;
    };

    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static bool IsTouch(Kind kind) { return kind <= Kind::TouchCancel; }
    void Apply(const RawEvent& e);
    void ApplyTouch(const RawEvent& e);
    void ApplyKey(const RawEvent& e);
    bool HasDeferred(const RawEvent& e) const;
    Touch* Find(int fingerId);

    std::vector<Touch> _touches;
    std::vector<RawEvent> _deferred;
    std::vector<RawEvent> _replay;
    std::array<bool, KeyCodeCount> _held{};
    std::array<bool, KeyCodeCount> _down{};
    std::array<bool, KeyCodeCount> _up{};
    float _wheel = 0;
    Vector2 _wheelAt{};
};

}  // namespace Engine
