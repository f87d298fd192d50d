/*
 * Opens an SDL window with an OpenGL context and takes both down again. Open works in stages, and
 * a failure after SDL has started calls Close, which undoes just the stages that were reached. The
 * same Close serves the destructor and can be called repeatedly, because each handle is cleared
 * once released. The size and swap calls do nothing useful without a window but may still be made.
 */
#include "engine/render/gl/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
void LogSdlError(const std::string& what) { Debug::LogError("Window: " + what + ": " + SDL_GetError()); }
}  // namespace

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(const WindowOptions& options) {
    // A second Open keeps the existing window and ignores the new options.
    if (_window) return true;
    // Fingers arrive as finger events and the mouse as the mouse; neither is made from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogSdlError("SDL could not start its video (is DISPLAY set?)");
        return false;
    }
    // Set as soon as SDL has started, so that Close balances the init even when a later stage
    // fails.
    _ownsVideo = true;
    // SDL reads these attributes when the window and context are created, so they must come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into its own target with a depth buffer; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!_window) {
        // Logged before Close, whose own SDL calls could replace the error text.
        LogSdlError("the window could not be created");
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        LogSdlError("no OpenGL 3.3 core context");
        Close();
        return false;
    }
    // epoxy gives the version as ten times major plus minor, so 3.3 is 33 and 4.5 is 45. It needs
    // a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
        Debug::LogError("Window: OpenGL 3.3 core or newer is needed, the driver gives " +
                        std::to_string(epoxy_gl_version()));
        Close();
        return false;
    }
    return true;
}

void GameWindow::Close() {
    // Released in reverse order of creation: the context needs its window, and the window needs
    // the video subsystem.
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _ownsVideo = false;
    // Back to the starting value, so the next window's first swap interval is sent to its driver.
    _requestedInterval = -1000;
    _intervalAccepted = false;
}

void GameWindow::Size(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void GameWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GameWindow::ApplySwapInterval(int interval) {
    if (!_window || interval == _requestedInterval) return;
    // Remembered before the outcome is known, so a refused interval asked for every frame is
    // tried, and warned about, once.
    _requestedInterval = interval;
    _intervalAccepted = SDL_GL_SetSwapInterval(interval) == 0;
    if (!_intervalAccepted)
        Debug::LogWarning("Window: the swap interval " + std::to_string(interval) + " was refused: " + SDL_GetError());
}

void GameWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace Engine
