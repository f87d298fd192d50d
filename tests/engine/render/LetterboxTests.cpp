/*
 * Checks how a fixed 540 by 960 game screen is placed in windows of other shapes, and how window
 * positions are turned back into game-screen positions. The first test pins the image rectangle,
 * and the later ones send pixels or finger points through the same placement. Window rows count
 * downwards while game-screen y counts upwards, so the expected values are flipped.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using namespace Engine;

namespace {

TEST(LetterboxTest, TheImageKeepsItsAspectCentredInAnyWindow) {
    struct Case {
        int windowW, windowH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},      // the game-screen size
        {1080, 1920, 0, 0, 1080, 1920},  // twice
        {1280, 960, 370, 0, 540, 960},   // wide: bars left and right
        {540, 1200, 0, 120, 540, 960},   // tall: bars above and below
        {270, 1000, 0, 260, 270, 480},
    };
    // The smaller of the two window-to-screen ratios sets the scale. For 270 by 1000 that is 0.5,
    // giving 270 by 480, and the spare 520 rows split into bars of 260.
    for (const Case& c : cases) {
        const Letterbox box(c.windowW, c.windowH, 540, 960);
        EXPECT_EQ(box.x(), c.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.y(), c.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.width(), c.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.height(), c.h) << c.windowW << "x" << c.windowH;
    }
}

TEST(LetterboxTest, WindowPixelsMapOntoGameScreenPixelsWithYUp) {
    struct Case {
        int windowW, windowH, column, row;
        bool inside;
        Vector2 screen;  // as clamped when outside
    };
    const Case cases[] = {
        {540, 960, 0, 0, true, {0, 959}},          // top-left pixel
        {540, 960, 539, 959, true, {539, 0}},      // bottom-right pixel
        {540, 960, 100, 300, true, {100, 659}},
        {1080, 1920, 201, 601, true, {100, 659}},  // scaled twice
        {1280, 960, 370, 0, true, {0, 959}},       // first pixel right of the left bar
        {1280, 960, 369, 500, false, {0, 459}},    // in the left bar
        {1280, 960, 910, 500, false, {539, 459}},  // in the right bar
        {540, 960, -5, 1000, false, {0, 0}},       // off the window
    };
    // In the doubled window, column 201 halves to 100 and row 601 to 300, and the flip gives 959 -
    // 300 = 659.
    for (const Case& c : cases) {
        const Letterbox box(c.windowW, c.windowH, 540, 960);
        Vector2 p{-1, -1};
        EXPECT_EQ(box.PixelToScreen(c.column, c.row, false, p), c.inside) << c.column << "," << c.row;
        if (c.inside) {
            EXPECT_EQ(p, c.screen);
        }
        Vector2 clamped{-1, -1};
        EXPECT_TRUE(box.PixelToScreen(c.column, c.row, true, clamped));
        EXPECT_EQ(clamped, c.screen) << c.column << "," << c.row;
    }
}

TEST(LetterboxTest, FingerPointsMapContinuously) {
    const Letterbox box(1280, 960, 540, 960);
    Vector2 p;
    // The left bar is 370 wide, so x = 640 lies 270 into the image.
    ASSERT_TRUE(box.PointToScreen(370.0f + 270.0f, 480.0f, false, p));
    EXPECT_FLOAT_EQ(p.x, 270.0f);
    EXPECT_FLOAT_EQ(p.y, 480.0f);
    EXPECT_FALSE(box.PointToScreen(100.0f, 480.0f, false, p));
    ASSERT_TRUE(box.PointToScreen(100.0f, 480.0f, true, p));
    EXPECT_FLOAT_EQ(p.x, 0.0f);
}

TEST(LetterboxTest, AnEmptyWindowMapsNothing) {
    const Letterbox box(0, 0, 540, 960);
    Vector2 p;
    EXPECT_FALSE(box.PixelToScreen(0, 0, true, p));
    EXPECT_FALSE(box.PointToScreen(0, 0, true, p));
}

}  // namespace
