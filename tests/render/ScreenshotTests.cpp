/*
 * Checks the renderer end to end through the shared harness: a scene is built, stepped for a few
 * frames, and then its pixels, its draw list or its allocation count is examined. One test
 * compares the primitive strip with its golden, and another proves that this comparison can fail.
 * The rest cover steady-state allocation and exact clear colours.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "AllocationCounter.h"
#include "PrimitiveStrip.h"
#include "RenderHarness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace Engine;
using namespace RenderTestSupport;

namespace {

class ScreenshotTest : public RenderTest {};

TEST_F(ScreenshotTest, PrimitivesStripMatchesItsGolden) {
    BuildPrimitiveStrip(StripPalette::Authored());
    const Image image = Capture(3);
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    const Comparison c = CompareWithGolden(image, "primitives", "primitives");
    EXPECT_TRUE(c.passed) << c.message;
    std::cout << c.message << "\n";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The barrier goes from red, 217, 68, 54, to green, about 54, 217, 69. More than 518 pixels must
// differ, which shows that the tolerance does not hide one recoloured object.
TEST_F(ScreenshotTest, TheComparisonFailsWhenOneAuthoredColourChanges) {
    StripPalette palette = StripPalette::Authored();
    palette.barrier = Color(0.21f, 0.85f, 0.27f, 1);
    BuildPrimitiveStrip(palette);
    // Never rewrites the golden, whatever UPDATE_GOLDENS says.
    const Comparison c = CompareWithGolden(Capture(3), "primitives", "primitives_selftest", false);
    EXPECT_FALSE(c.passed) << c.message;
    EXPECT_GT(c.differingPixels, Width * Height / 1000) << c.message;
}

// The first three frames may allocate while buffers and caches fill; only the ten after them must
// not. The draw-list check keeps the result from passing on an almost empty frame: the strip
// creates 76 shapes.
TEST_F(ScreenshotTest, AWarmFrameDrawsWithoutAllocating) {
    BuildPrimitiveStrip(StripPalette::Authored());
    Step(3);
    const std::uint64_t before = TestSupport::AllocationCount();
    Step(10);
    EXPECT_EQ(TestSupport::AllocationCount(), before);
    EXPECT_GT(RenderHarness::Instance().renderer().drawList().items.size(), 50u);
}

TEST_F(ScreenshotTest, AnUnlitClearColourReadsBackExactly) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetClearColor(Color(0.2f, 0.4f, 0.6f, 1));
    Image image = Capture(1);
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    int wrong = 0;
    // Each channel is a whole number of 255ths, 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 =
    // 153, so no rounding tolerance is needed.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y, 0) != 51 || image.At(x, y, 1) != 102 || image.At(x, y, 2) != 153 || image.At(x, y, 3) != 255)
                ++wrong;
    EXPECT_EQ(wrong, 0) << "first pixel " << int(image.At(0, 0, 0)) << "," << int(image.At(0, 0, 1)) << ","
                        << int(image.At(0, 0, 2));

    // With no camera the frame clears to black.
    camera->SetEnabled(false);
    image = Capture(1);
    // Samples a different colour channel at two opposite corners and the centre.
    EXPECT_EQ(image.At(0, 0, 0), 0);
    EXPECT_EQ(image.At(Width / 2, Height / 2, 1), 0);
    EXPECT_EQ(image.At(Width - 1, Height - 1, 2), 0);
}

}  // namespace
