#pragma once

namespace Engine {

// Turns the window's raw state into the application's pause and focus: paused = minimised or
// hidden; focused = has keyboard focus and is not paused. The raw flags are set while a frame's
// events are read; Commit compares afterwards, so the order of SDL's events does not matter, and
// sends the changes: leaving is Focus(false) then Pause(true), returning Pause(false) then
// Focus(true).
class WindowStateTracker {
public:
    void SetMinimized(bool minimized) { _minimized = minimized; }
    void SetHidden(bool hidden) { _hidden = hidden; }
    void SetKeyboardFocus(bool focus) { _keyboardFocus = focus; }

    // Sends the changes since the last commit through Application::SendApplicationFocus/Pause.
    // True when focus was lost: the caller then cancels held touches and keys.
    bool Commit();

    bool paused() const { return _paused; }
    bool focused() const { return _focused; }

private:
    bool _minimized = false;
    bool _hidden = false;
    bool _keyboardFocus = true;
    // As last delivered; a window starts focused and running.
    bool _paused = false;
    bool _focused = true;
};

}  // namespace Engine
