#pragma once
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string title;
    int width = 540;
    int height = 960;
    // Tests draw offscreen and never show the window.
    bool hidden = false;
    bool resizable = true;
};

// The SDL window with its OpenGL 3.3 core context (the 4.5 core context Mesa gives is accepted),
// with GL loaded through libepoxy. No multisampling and no sRGB framebuffer, so that colours come
// back byte for byte.
class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Starts SDL video and opens the window. False, with the reason logged as an error, when
    // there is no display or no suitable GL.
    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return _window != nullptr; }
    SDL_Window* sdlWindow() const { return _window; }

    // In window coordinates (mouse positions) and in drawable pixels (the framebuffer).
    void Size(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;

    // Sets the swap interval whenever it differs from the last one asked for; a refusal logs one
    // warning and the loop goes on.
    void ApplySwapInterval(int interval);
    // Whether the driver took the last swap interval asked for.
    bool swapIntervalAccepted() const { return _intervalAccepted; }
    void Swap();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _requestedInterval = -1000;
    bool _intervalAccepted = false;
    bool _ownsVideo = false;
};

}  // namespace Engine
