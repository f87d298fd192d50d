/*
 * Drives the game in its window until a quit is asked for. Run empties the SDL queue through
 * HandleEvent, commits the collected window state, runs and presents one frame, and then waits for
 * events if paused or sleeps until the pacer's deadline. HandleEvent merely records window
 * changes; CommitWindowState applies them once the queue is empty, so a batch of events counts as
 * one change. WaitWhilePaused handles events in the same order but runs no frames.
 */
#include "engine/render/gl/WindowLoop.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlInputSource.h"

namespace Engine {

namespace {
// How long a paused loop sleeps in one wait when no event comes.
constexpr int kPausedWaitMs = 250;
}  // namespace

// SDL reports only later changes as events, so the sizes and the minimised, hidden and focus flags
// are read once here.
WindowLoop::WindowLoop(GameWindow& window, GlRenderer& renderer, SdlInputSource& input)
    : _window(window), _renderer(renderer), _input(input), _pacer(SDL_GetPerformanceFrequency()) {
    int w = 0, h = 0;
    _window.Size(w, h);
    _input.SetSizes(w, h, Screen::width(), Screen::height());
    const Uint32 flags = _window.sdlWindow() ? SDL_GetWindowFlags(_window.sdlWindow()) : 0;
    _state.SetMinimized((flags & SDL_WINDOW_MINIMIZED) != 0);
    _state.SetHidden((flags & SDL_WINDOW_HIDDEN) != 0);
    _state.SetKeyboardFocus((flags & SDL_WINDOW_INPUT_FOCUS) != 0);
}

void WindowLoop::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        _quit = true;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: _quit = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: _state.SetMinimized(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: _state.SetMinimized(false); break;
            case SDL_WINDOWEVENT_HIDDEN: _state.SetHidden(true); break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED: _state.SetHidden(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _state.SetKeyboardFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: _state.SetKeyboardFocus(false); break;
            default: break;
        }
    }
    // Window events are passed on as well; SDL_QUIT is the one type that returns before this.
    _input.HandleEvent(e);
}

void WindowLoop::CommitWindowState() {
    // A key released while another window has the focus sends no event here, so held input is
    // cancelled instead of staying down.
    if (_state.Commit()) _input.CancelHeld();
}

void WindowLoop::WaitWhilePaused() {
    while (_state.paused() && !_quit) {
        SDL_Event e;
        // A result of 0 means no event came; the loop then just tests its conditions again.
        if (SDL_WaitEventTimeout(&e, kPausedWaitMs) == 0) continue;
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
        CommitWindowState();
    }
}

void WindowLoop::RunOneFrame() {
    const float dt = _pacer.BeginFrame(SDL_GetPerformanceCounter());
    Application::RunFrame(dt);
    int w = 0, h = 0;
    // Asked for each frame, since the size in pixels can differ from the window's size and changes
    // when it is resized.
    _window.DrawableSize(w, h);
    _renderer.PresentToWindow(w, h);
    _window.Swap();
}

void WindowLoop::Run() {
    while (!_quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        CommitWindowState();

        const int vsync = Application::vSyncCount();
        _window.ApplySwapInterval(vsync);
        RunOneFrame();
        // A quit raised during the frame leaves here without sleeping first.
        if (_quit) break;

        // The frame just run delivered Pause(true); none runs again until the window is back.
        if (_state.paused()) {
            WaitWhilePaused();
            continue;
        }
        // With vsync the swap waits for the display; a refused interval falls back to the pacer.
        if (vsync > 0 && _window.swapIntervalAccepted()) continue;
        const std::uint64_t wait = _pacer.TicksToWait(SDL_GetPerformanceCounter(), Application::targetFrameRate());
        if (wait > 0) {
            // Rounded up, so a frame never starts before its deadline.
            const std::uint64_t freq = _pacer.ticksPerSecond();
            // At 1,000,000,000 ticks per second a wait of 2,500,001 ticks gives 3 ms, where plain
            // division would give 2.
            SDL_Delay(static_cast<Uint32>((wait * 1000 + freq - 1) / freq));
        }
    }
}

}  // namespace Engine
