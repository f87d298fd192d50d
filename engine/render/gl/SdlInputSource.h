#pragma once
#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Letterbox.h"

namespace Engine {

// Input from the window. The loop hands it every SDL event as it is polled; the next frame's
// Input phase receives them in order.
//  - The left mouse button is touch 0, mapped through the letterbox onto the game screen. A press
//    outside the image is ignored; a held touch is clamped to the image's edge. Other buttons and
//    hovering make no touch. Mouse events SDL makes from fingers are dropped.
//  - Each finger is a touch of its own (ids from 1 up).
//  - Keys are read by scancode, so they stay in place on any layout; key repeats are not presses.
//    A key may be set to read as another (the arrows as the game's letter keys): it then presses
//    and releases that key, which stays down while any key reading as it is held.
//  - The mouse wheel's vertical turn goes with the pointer's place on the game screen (clamped to
//    the image); a "natural" wheel is turned back so that positive is always away from the player.
class SdlInputSource final : public IInputSource {
public:
    static constexpr int MouseFingerId = 0;
    static constexpr std::size_t MaxFingers = 10;

    SdlInputSource();

    // The window's size in window coordinates and the game screen's; the source follows the
    // window's size events itself after this.
    void SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    void HandleEvent(const SDL_Event& event);
    // Focus lost or minimised: every held touch ends as Canceled and every held key is released.
    void CancelHeld();

    void Poll(IInputEvents& events) override;

    // The key a scancode stands for; KeyCode::None for keys the game does not read.
    static KeyCode MapScancode(SDL_Scancode scancode);

    // From now on `key` reads as `readAs`; KeyCode::None or the key itself undoes it.
    void SetKeyAlias(KeyCode key, KeyCode readAs);

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp, Wheel };
    struct Pending {
        Kind kind;
        int fingerId;
        KeyCode key;
        Vector2 position;
        float notches = 0;
    };
    struct Finger {
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        int id = -1;  // -1: free slot
    };

    void Queue(Kind kind, int fingerId, Vector2 position = {}, KeyCode key = KeyCode::None);
    void HandleMouse(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleKey(const SDL_Event& e);
    void HandleWheel(const SDL_Event& e);
    KeyCode ReadAs(KeyCode key) const;
    // A key read as ReadAs(key) went down or up.
    void PressAs(KeyCode key);
    void ReleaseAs(KeyCode key);
    Finger* FindFinger(SDL_TouchID device, SDL_FingerID finger);

    Letterbox _letterbox;
    int _windowWidth = 0, _windowHeight = 0;
    bool _mouseHeld = false;
    std::array<Finger, MaxFingers> _fingers{};
    int _nextFingerId = 1;
    std::array<bool, KeyCodeCount> _held{};  // by the key pressed
    std::array<KeyCode, KeyCodeCount> _readAs{};  // None: the key itself
    std::array<KeyCode, KeyCodeCount> _pressedAs{};  // what each held key went down as
    std::array<std::uint8_t, KeyCodeCount> _heldAs{};  // by the key read: how many held keys read as it
    std::vector<Pending> _pending;
};

}  // namespace Engine
