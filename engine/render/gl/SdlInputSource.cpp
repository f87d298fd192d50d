/*
 * Turns SDL events into pending touch, key and wheel entries, which Poll hands over in arrival
 * order and then clears. HandleEvent picks a handler by event type; pointer positions are mapped
 * through the letterbox, and keys go through the alias tables. What is held (mouse button, finger
 * slots, keys) is remembered between events, so a release or cancel is queued only for a press
 * that was queued. SetSizes has to run before pointer events, since both the letterbox and the
 * finger mapping use its sizes.
 */
#include "engine/render/gl/SdlInputSource.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace Engine {

SdlInputSource::SdlInputSource() { _pending.reserve(256); }

void SdlInputSource::SetSizes(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _letterbox = Letterbox(windowWidth, windowHeight, screenWidth, screenHeight);
}

void SdlInputSource::Queue(Kind kind, int fingerId, Vector2 position, KeyCode key) {
    _pending.push_back({kind, fingerId, key, position});
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: HandleMouse(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e); break;
        case SDL_MOUSEWHEEL: HandleWheel(e); break;
        case SDL_WINDOWEVENT:
            // SDL sends this for resizes by the user and by the program alike. The game screen's
            // size is read back from the old letterbox, so only the window side changes.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetSizes(e.window.data1, e.window.data2, _letterbox.screenWidth(), _letterbox.screenHeight());
            break;
        default: break;
    }
}

void SdlInputSource::HandleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // Motion counts only while a press is held, so no Move can come before its Down.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseHeld) return;
        Vector2 p;
        if (_letterbox.PixelToScreen(e.motion.x, e.motion.y, true, p)) Queue(Kind::Move, MouseFingerId, p);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    Vector2 p;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // Unclamped here: a press outside the image leaves _mouseHeld false, and so its later
        // motion and release are dropped too.
        if (_mouseHeld || !_letterbox.PixelToScreen(e.button.x, e.button.y, false, p)) return;
        _mouseHeld = true;
        Queue(Kind::Down, MouseFingerId, p);
    } else if (_mouseHeld) {
        _mouseHeld = false;
        // Clamped, so a button let go outside the image still ends its touch at the edge.
        _letterbox.PixelToScreen(e.button.x, e.button.y, true, p);
        Queue(Kind::Up, MouseFingerId, p);
    }
}

void SdlInputSource::HandleWheel(const SDL_Event& e) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    float notches = e.wheel.preciseY;
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    Vector2 p;
    if (notches == 0.0f || !_letterbox.PixelToScreen(e.wheel.mouseX, e.wheel.mouseY, true, p)) return;
    _pending.push_back({Kind::Wheel, -1, KeyCode::None, p, notches});
}

SdlInputSource::Finger* SdlInputSource::FindFinger(SDL_TouchID device, SDL_FingerID finger) {
    // A freed slot keeps its old device and finger values, so the id must be tested as well.
    for (Finger& f : _fingers)
        if (f.id >= 0 && f.device == device && f.finger == finger) return &f;
    return nullptr;
}

void SdlInputSource::HandleFinger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& t = e.tfinger;
    // SDL gives finger positions as fractions of the window: 0.5 across a 1280-wide window is 640.
    const float wx = t.x * static_cast<float>(_windowWidth);
    const float wy = t.y * static_cast<float>(_windowHeight);
    Vector2 p;
    Finger* f = FindFinger(t.touchId, t.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (f || !_letterbox.PointToScreen(wx, wy, false, p)) return;
        for (Finger& slot : _fingers) {
            if (slot.id >= 0) continue;
            slot = {t.touchId, t.fingerId, _nextFingerId};
            // Ids stay positive and apart from the mouse's.
            _nextFingerId = _nextFingerId == (1 << 30) ? 1 : _nextFingerId + 1;
            Queue(Kind::Down, slot.id, p);
            return;
        }
        return;  // more fingers than we follow
    }
    if (!f) return;
    _letterbox.PointToScreen(wx, wy, true, p);
    if (e.type == SDL_FINGERMOTION) {
        Queue(Kind::Move, f->id, p);
    } else {
        Queue(Kind::Up, f->id, p);
        // The slot is freed after its id has gone into the queue; a stray motion for this finger
        // then finds no slot.
        f->id = -1;
    }
}

void SdlInputSource::SetKeyAlias(KeyCode key, KeyCode readAs) {
    if (!IsValidKey(key)) return;
    _readAs[static_cast<std::size_t>(key)] = readAs == key || !IsValidKey(readAs) ? KeyCode::None : readAs;
}

KeyCode SdlInputSource::ReadAs(KeyCode key) const {
    // One step, not a chain: with A read as B and B as C, pressing A gives B.
    const KeyCode alias = _readAs[static_cast<std::size_t>(key)];
    return alias == KeyCode::None ? key : alias;
}

void SdlInputSource::PressAs(KeyCode key) {
    // Kept per key, so a release matches its press even if the alias changed in between.
    const KeyCode as = ReadAs(key);
    _pressedAs[static_cast<std::size_t>(key)] = as;
    // Two keys reading as one make a single press: the count goes 0 to 1 with a KeyDown, 1 to 2
    // and back to 1 silently, then 1 to 0 with the KeyUp.
    if (_heldAs[static_cast<std::size_t>(as)]++ == 0) Queue(Kind::KeyDown, -1, {}, as);
}

void SdlInputSource::ReleaseAs(KeyCode key) {
    const KeyCode as = _pressedAs[static_cast<std::size_t>(key)];
    // Needs an earlier PressAs for this key; otherwise the unsigned count would wrap from 0 to
    // 255. Both callers check _held first.
    if (--_heldAs[static_cast<std::size_t>(as)] == 0) Queue(Kind::KeyUp, -1, {}, as);
}

void SdlInputSource::HandleKey(const SDL_Event& e) {
    const KeyCode key = MapScancode(e.key.keysym.scancode);
    if (key == KeyCode::None) return;
    const std::size_t k = static_cast<std::size_t>(key);
    if (e.type == SDL_KEYDOWN) {
        if (e.key.repeat != 0 || _held[k]) return;
        _held[k] = true;
        PressAs(key);
    } else if (_held[k]) {
        _held[k] = false;
        ReleaseAs(key);
    }
}

// Clears the held state too, so releases SDL reports later for these presses are ignored.
void SdlInputSource::CancelHeld() {
    if (_mouseHeld) Queue(Kind::Cancel, MouseFingerId);
    _mouseHeld = false;
    for (Finger& f : _fingers) {
        if (f.id >= 0) Queue(Kind::Cancel, f.id);
        f.id = -1;
    }
    for (std::size_t k = 0; k < _held.size(); ++k) {
        if (!_held[k]) continue;
        _held[k] = false;
        ReleaseAs(static_cast<KeyCode>(k));
    }
}

void SdlInputSource::Poll(IInputEvents& events) {
    // The callbacks must not feed events back in: a push into _pending here could move the entries
    // being walked.
    for (const Pending& p : _pending) {
        switch (p.kind) {
            case Kind::Down: events.TouchDown(p.fingerId, p.position); break;
            case Kind::Move: events.TouchMove(p.fingerId, p.position); break;
            case Kind::Up: events.TouchUp(p.fingerId, p.position); break;
            case Kind::Cancel: events.TouchCancel(p.fingerId); break;
            case Kind::KeyDown: events.KeyDown(p.key); break;
            case Kind::KeyUp: events.KeyUp(p.key); break;
            case Kind::Wheel: events.MouseWheel(p.position, p.notches); break;
        }
    }
    _pending.clear();
}

KeyCode SdlInputSource::MapScancode(SDL_Scancode s) {
    // Relies on KeyCode's letters being consecutive and in the same order: C is 2 past A in SDL
    // and becomes KeyCode::A + 2.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    // SDL lists 1-9 then 0.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    switch (s) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

}  // namespace Engine
