#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace RenderTestSupport {

// An 8-bit RGBA image, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Channel `c` of pixel (x, y).
    std::uint8_t At(int x, int y, int c) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                    static_cast<std::size_t>(c)];
    }
};

// One hidden window with its GL context and renderer for the whole test program, made at first
// use and kept until the process ends. It insists on Mesa's llvmpipe, whose output the goldens hold.
class RenderHarness {
public:
    static RenderHarness& Instance();
    // Empty when the harness can draw; otherwise what is missing and how to run the tests.
    const std::string& problem() const { return _problem; }
    Engine::GlRenderer& renderer() { return *_renderer; }
    Engine::GameWindow& window();
    // GL_RENDERER and GL_VERSION, for failure messages.
    const std::string& driver() const { return _driver; }

private:
    RenderHarness();
    std::string _problem;
    std::string _driver;
    struct Parts;
    Parts* _parts = nullptr;
    Engine::GlRenderer* _renderer = nullptr;
};

// The outcome of comparing a frame with its golden.
struct Comparison {
    bool passed = false;
    int differingPixels = 0;
    std::string message;
};

// Compares `image` with tests/render/golden/<golden>.png: it passes when at most 0.1% of the
// pixels differ by more than 16 in any channel; a different size or channel count fails. On
// failure <artefacts>.actual.png and <artefacts>.diff.png are written into the working folder.
// With UPDATE_GOLDENS=1 and `mayUpdate`, the golden is rewritten instead, and the message says so.
Comparison CompareWithGolden(const Image& image, const std::string& golden, const std::string& artefacts,
                             bool mayUpdate = true);

// Draws every scene through the installed renderer at the golden size, 540 x 960.
class RenderTest : public TestSupport::EngineTest {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    void SetUp() override;
    void TearDown() override;
    // Steps `frames` frames at 1/60 s and reads the offscreen target.
    Image Capture(int frames);
    // Expects `image` to have the golden size and to match tests/render/golden/<golden>.png, and
    // prints the comparison.
    void ExpectMatchesGolden(const Image& image, const std::string& golden);
};

}  // namespace RenderTestSupport
