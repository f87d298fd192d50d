#pragma once
#include "engine/math/Vector.h"

namespace Engine {

// Where the game screen sits in a window: scaled to fit with its aspect kept, centred, with bars
// on the two other sides. Window coordinates have their origin at the top left with y down;
// game-screen coordinates at the bottom left with y up.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    // The image's rectangle in window pixels.
    int x() const { return _x; }
    int y() const { return _y; }
    int width() const { return _width; }
    int height() const { return _height; }
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    // The game-screen pixel under window pixel (column, row), as (x, H - 1 - row) of the screen.
    // False when the pixel lies outside the image; with `clamp` the nearest edge pixel is given
    // instead.
    bool PixelToScreen(int column, int row, bool clamp, Vector2& out) const;
    // The same for a fractional window point (a finger), in continuous game-screen coordinates.
    bool PointToScreen(float windowX, float windowY, bool clamp, Vector2& out) const;

private:
    int _x = 0, _y = 0, _width = 0, _height = 0;
    int _screenWidth = 0, _screenHeight = 0;
};

}  // namespace Engine
