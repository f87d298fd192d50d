#pragma once
#include <SDL_events.h>

#include "engine/render/FramePacer.h"
#include "engine/render/WindowStateTracker.h"

namespace Engine {

class GameWindow;
class GlRenderer;
class SdlInputSource;

// The game's frame loop in a window, once per frame: poll the SDL events into the input source and
// the window state; RunFrame(dt) with the real time since the last frame start, clamped to
// 1/20 s (its Render phase draws through the installed renderer); show the image; swap; sleep
// until the frame's deadline (Application::targetFrameRate) unless an accepted vsync paces the
// swap.
//
// Minimised or hidden, the loop delivers Pause(true) in one more frame and then waits in
// SDL_WaitEventTimeout without running frames. Closing the window ends the loop after the
// current frame; nothing else runs, since every store write is already durable.
class WindowLoop {
public:
    WindowLoop(GameWindow& window, GlRenderer& renderer, SdlInputSource& input);

    void Run();
    void RequestQuit() { _quit = true; }

private:
    void HandleEvent(const SDL_Event& e);
    // After a batch of events: pause and focus changes, and cancelling held input on focus loss.
    void CommitWindowState();
    void WaitWhilePaused();
    void RunOneFrame();

    GameWindow& _window;
    GlRenderer& _renderer;
    SdlInputSource& _input;
    WindowStateTracker _state;
    FramePacer _pacer;
    bool _quit = false;
};

}  // namespace Engine
