#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// The offscreen game screen: an 8-bit RGBA colour buffer and a depth buffer of W x H. Needs a
// current GL context.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False, with an error logged, when the driver refuses the buffers.
    bool Create(int width, int height);
    void Destroy();
    unsigned framebuffer() const { return _framebuffer; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The colour buffer as 8-bit RGBA rows from the top, alpha forced to 255.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

private:
    unsigned _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace Engine
