/*
 * Derives pause and focus from the raw window flags and sends only what differs from the last
 * commit.
 */
#include "engine/render/WindowStateTracker.h"

#include "engine/core/Application.h"

namespace Engine {

bool WindowStateTracker::Commit() {
    const bool paused = _minimized || _hidden;
    // A minimised window counts as unfocused even while it holds the keyboard.
    const bool focused = _keyboardFocus && !paused;
    const bool lostFocus = _focused && !focused;
    if (lostFocus) Application::SendApplicationFocus(false);
    if (paused != _paused) Application::SendApplicationPause(paused);
    if (!_focused && focused) Application::SendApplicationFocus(true);
    _paused = paused;
    _focused = focused;
    return lostFocus;
}

}  // namespace Engine
