#pragma once

namespace Engine {

// The game screen W x H in pixels: the offscreen target the window build draws into (its size
// comes from RenderSettings), 1080 x 1920 headless unless a test sets it. The camera aspect and
// the UI read it at every use; resizing the window never changes it.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int width() { return _width; }
    static int height() { return _height; }
    // Logs an error and keeps the old size unless both are positive.
    static void SetSize(int width, int height);

private:
    static inline int _width = DefaultWidth;
    static inline int _height = DefaultHeight;
};

}  // namespace Engine
