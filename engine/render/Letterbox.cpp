/*
 * Fits a game screen into a window once, in the constructor, and then maps window positions back
 * to screen positions through the stored rectangle. Both mappings subtract the image's corner,
 * scale by screen size over image size, and flip y last, because the window counts down and the
 * screen counts up.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, int screenWidth, int screenHeight)
    : _screenWidth(screenWidth), _screenHeight(screenHeight) {
    // Returning here leaves the image size at 0, which both mapping methods test before they
    // divide by it.
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return;
    // Integer cross-multiplication picks the limiting side without rounding doubts.
    if (static_cast<long long>(windowWidth) * screenHeight <= static_cast<long long>(windowHeight) * screenWidth) {
        // An 800 x 800 window showing a 1600 x 900 screen is limited by width: the image is 800 x
        // 450 and _y becomes 175.
        _width = windowWidth;
        _height = std::max(1, static_cast<int>(std::lround(static_cast<double>(windowWidth) * screenHeight / screenWidth)));
    } else {
        _height = windowHeight;
        _width = std::max(1, static_cast<int>(std::lround(static_cast<double>(windowHeight) * screenWidth / screenHeight)));
    }
    _x = (windowWidth - _width) / 2;
    _y = (windowHeight - _height) / 2;
}

bool Letterbox::PixelToScreen(int column, int row, bool clamp, Vector2& out) const {
    if (_width <= 0 || _height <= 0) return false;
    // The screen pixel under the window pixel's centre.
    const double sx = (column + 0.5 - _x) * _screenWidth / _width;
    const double sy = (row + 0.5 - _y) * _screenHeight / _height;
    // A plain cast would round -0.3 towards zero and count a point in the bar as column 0; floor
    // gives -1.
    int c = static_cast<int>(std::floor(sx));
    int r = static_cast<int>(std::floor(sy));
    const bool inside = c >= 0 && c < _screenWidth && r >= 0 && r < _screenHeight;
    if (!inside && !clamp) return false;
    c = std::clamp(c, 0, _screenWidth - 1);
    r = std::clamp(r, 0, _screenHeight - 1);
    out = {static_cast<float>(c), static_cast<float>(_screenHeight - 1 - r)};
    return true;
}

bool Letterbox::PointToScreen(float windowX, float windowY, bool clamp, Vector2& out) const {
    if (_width <= 0 || _height <= 0) return false;
    float sx = (windowX - static_cast<float>(_x)) * static_cast<float>(_screenWidth) / static_cast<float>(_width);
    float sy = (windowY - static_cast<float>(_y)) * static_cast<float>(_screenHeight) / static_cast<float>(_height);
    const float w = static_cast<float>(_screenWidth), h = static_cast<float>(_screenHeight);
    const bool inside = sx >= 0.0f && sx < w && sy >= 0.0f && sy < h;
    if (!inside && !clamp) return false;
    // The upper limit is the far edge w itself, not the last pixel index as in PixelToScreen,
    // since these coordinates are continuous.
    sx = std::clamp(sx, 0.0f, w);
    sy = std::clamp(sy, 0.0f, h);
    out = {sx, h - sy};
    return true;
}

}  // namespace Engine
