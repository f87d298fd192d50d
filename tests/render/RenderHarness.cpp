/*
 * Opens one software-drawn GL window for the whole test process and lets render tests step frames,
 * read them back and compare them with stored pictures. The harness is made on first use and keeps
 * a set-up failure as text, which a test's SetUp reports before it touches the renderer. After
 * that SetUp installs the shared renderer, Capture steps and reads, ExpectMatchesGolden compares,
 * and TearDown uninstalls. A comparison can also rewrite the golden, or leave pictures of a
 * mismatch in the working directory.
 */
#include "RenderHarness.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GameWindow.h"

// The system libraries SDL and Mesa load keep some allocations to the end of the process; only
// those are suppressed, by library, from the file beside the tests.
extern "C" const char* __lsan_default_options() { return "suppressions=" TULVERMINK_LSAN_SUPPRESSIONS; }

namespace RenderTestSupport {

namespace {

constexpr const char* kHowToRun =
    "Run the render tests under Xvfb: scripts/test does it, or by hand "
    "xvfb-run -a -s \"-screen 0 1280x1024x24 -nolisten tcp\" ctest --test-dir <build> -L render";

// Only the exact value 1 turns rewriting on; "0", "true" or an empty value leave the goldens
// alone.
bool UpdateGoldens() {
    const char* v = std::getenv("UPDATE_GOLDENS");
    return v && std::string(v) == "1";
}

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

}  // namespace

// The renderer needs the window's GL context, so it stays an empty pointer until the window is
// open.
struct RenderHarness::Parts {
    Engine::GameWindow window;
    std::unique_ptr<Engine::GlRenderer> renderer;
};

// The first call does the set-up and later calls get the same object, so a missing display is
// found once and then reported by each test that asks.
RenderHarness& RenderHarness::Instance() {
    // Never closed: closing unloads the GL driver, and LeakSanitizer could then no longer tell the
    // driver's own allocations (suppressed by library) from ours.
    static auto* harness = new RenderHarness();
    return *harness;
}

// The checks run in order and the first to fail fills _problem and returns. _renderer is set only
// at the very end, so an empty problem() means that everything is ready.
RenderHarness::RenderHarness() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        _problem = std::string("No DISPLAY is set. ") + kHowToRun;
        return;
    }
    // The goldens are llvmpipe's; the shader cache would write into root's home.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Both variables must be set before the window opens, because the driver reads them as it
    // loads. The final 1 overrides a value already in the environment.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    _parts = new Parts();
    if (!_parts->window.Open({"render tests", 540, 960, true, false})) {
        _problem = std::string("The window or its GL 3.3 core context could not be made (") + SDL_GetError() + "). " +
                   kHowToRun;
        return;
    }
    _driver = "GL_RENDERER " + GlString(GL_RENDERER) + ", GL_VERSION " + GlString(GL_VERSION);
    // Drivers differ in how they round edges and blends, so another one would fail many goldens
    // for no fault of the game; it is turned down here with a clear reason.
    if (GlString(GL_RENDERER).find("llvmpipe") == std::string::npos) {
        _problem = "The goldens are drawn by Mesa's llvmpipe, but this context is " + _driver +
                   ". Set LIBGL_ALWAYS_SOFTWARE=1 and install libgl1-mesa-dri.";
        return;
    }
    _parts->renderer = std::make_unique<Engine::GlRenderer>();
    if (!_parts->renderer->Initialize()) {
        _problem = "The renderer could not compile its shaders on " + _driver;
        return;
    }
    _renderer = _parts->renderer.get();
}

// Call it only when problem() is empty: with no display set, _parts is never made.
Engine::GameWindow& RenderHarness::window() { return _parts->window; }

// golden is a name in the golden folder, while artefacts is the path stem for the pictures of a
// mismatch. With mayUpdate false the comparison runs even under UPDATE_GOLDENS=1.
Comparison CompareWithGolden(const Image& image, const std::string& golden, const std::string& artefacts,
                             bool mayUpdate) {
    namespace fs = std::filesystem;
    Comparison result;
    const std::string goldenPath = std::string(TULVERMINK_GOLDEN_DIR) + "/" + golden + ".png";
    const int stride = image.width * 4;
    if (mayUpdate && UpdateGoldens()) {
        fs::create_directories(TULVERMINK_GOLDEN_DIR);
        if (!stbi_write_png(goldenPath.c_str(), image.width, image.height, 4, image.rgba.data(), stride)) {
            result.message = "UPDATE_GOLDENS=1: could not write " + goldenPath;
            return result;
        }
        result.passed = true;
        result.message = "UPDATE_GOLDENS=1: rewrote " + goldenPath;
        return result;
    }

    auto writeActual = [&] {
        stbi_write_png((artefacts + ".actual.png").c_str(), image.width, image.height, 4, image.rgba.data(), stride);
        return " The frame is in " + (fs::current_path() / (artefacts + ".actual.png")).string() + ".";
    };
    int w = 0, h = 0, channels = 0;
    // The 0 keeps the file's own channel count, so a golden saved without alpha is reported as
    // having 3 channels instead of being quietly widened to 4.
    stbi_uc* data = stbi_load(goldenPath.c_str(), &w, &h, &channels, 0);
    if (!data) {
        result.message = "No golden " + goldenPath + " (run with UPDATE_GOLDENS=1 to make it)." + writeActual();
        return result;
    }
    std::unique_ptr<stbi_uc, void (*)(void*)> owned(data, stbi_image_free);
    // The loop below indexes both pictures with the same offsets, so size and channel count have
    // to agree first.
    if (w != image.width || h != image.height || channels != 4) {
        result.message = "The golden " + goldenPath + " is " + std::to_string(w) + " x " + std::to_string(h) + " with " +
                         std::to_string(channels) + " channels; the frame is " + std::to_string(image.width) + " x " +
                         std::to_string(image.height) + " with 4." + writeActual();
        return result;
    }

    std::vector<std::uint8_t> diff(image.rgba.size());
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(image.rgba[i * 4 + c]) - int(data[i * 4 + c])));
        // The worst single channel decides. Channel differences of 0, 17, 10 and 0 make a
        // differing pixel; a largest difference of exactly 16 does not.
        const bool differs = worst > 16;
        if (differs) ++result.differingPixels;
        // Differing pixels in magenta over a dimmed copy of the frame.
        const auto dim = static_cast<std::uint8_t>((image.rgba[i * 4] + image.rgba[i * 4 + 1] + image.rgba[i * 4 + 2]) / 9);
        // dim is a grey at a third of the pixel's mean brightness: white gives 765 / 9 = 85, dark
        // enough for the magenta to stand out.
        diff[i * 4 + 0] = differs ? 255 : dim;
        diff[i * 4 + 1] = differs ? 0 : dim;
        diff[i * 4 + 2] = differs ? 255 : dim;
        diff[i * 4 + 3] = 255;
    }
    // One pixel in a thousand, rounded down: a 540 x 960 frame has 518,400 pixels, so 518 may
    // differ and 519 fail. A picture of fewer than 1000 pixels has to match throughout.
    const auto allowed = static_cast<int>(pixels / 1000);
    result.passed = result.differingPixels <= allowed;
    result.message = std::to_string(result.differingPixels) + " of " + std::to_string(pixels) +
                     " pixels differ from " + goldenPath + " by more than 16 (at most " + std::to_string(allowed) +
                     " may).";
    if (!result.passed) {
        stbi_write_png((artefacts + ".diff.png").c_str(), w, h, 4, diff.data(), stride);
        result.message += writeActual() + " Differences: " + (fs::current_path() / (artefacts + ".diff.png")).string() +
                          ". " + RenderHarness::Instance().driver();
    }
    return result;
}

void RenderTest::SetUp() {
    EngineTest::SetUp();
    RenderHarness& harness = RenderHarness::Instance();
    // Leaves before the renderer is installed. Fixtures with their own SetUp must check
    // HasFatalFailure after calling this one.
    ASSERT_TRUE(harness.problem().empty()) << harness.problem();
    Engine::Screen::SetSize(Width, Height);
    // Seeded anew for each test, so the picture does not depend on which tests ran before.
    Engine::Random::InitState(20240601);
    harness.renderer().Install();
}

void RenderTest::TearDown() {
    // TearDown also runs after a failed SetUp, when nothing was installed.
    if (RenderHarness::Instance().problem().empty()) RenderHarness::Instance().renderer().Uninstall();
    EngineTest::TearDown();
}

// Only the last of the frames is read. Calls continue from each other: Capture(1) and then
// Capture(14) returns the fifteenth frame.
Image RenderTest::Capture(int frames) {
    Step(frames);
    Image image;
    RenderHarness::Instance().renderer().ReadPixels(image.rgba);
    // The size comes from the render target and not from Width and Height, so the check in
    // ExpectMatchesGolden compares two separate sources.
    image.width = RenderHarness::Instance().renderer().target().width();
    image.height = RenderHarness::Instance().renderer().target().height();
    return image;
}

void RenderTest::ExpectMatchesGolden(const Image& image, const std::string& golden) {
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    // The golden's name is also the artefact stem, so a mismatch of "splash" leaves
    // splash.actual.png and splash.diff.png.
    const Comparison c = CompareWithGolden(image, golden, golden);
    EXPECT_TRUE(c.passed) << c.message;
    // Printed on success too, so a pixel count creeping towards the limit can be seen before it
    // fails.
    std::cout << c.message << "\n";
}

}  // namespace RenderTestSupport
