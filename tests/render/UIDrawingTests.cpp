/*
 * Builds small UI scenes, captures the rendered frame and checks its pixels. Helpers turn a frame
 * into numbers: At reads one pixel in UI coordinates, Near compares colours, and FindInk measures
 * where anything differs from the background. The fixture points the global assets root at the
 * test assets for the length of a test, and a parameterised suite on top of it runs a table of
 * scenes with the pixels expected of each. The remaining tests compare with a stored golden image,
 * measure text layout, check how bad UTF-8 and a missing font are handled, count allocations, and
 * send mouse clicks through the window-to-screen mapping.
 */
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "RenderHarness.h"
#include "UIScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetPaths.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/SdlInputSource.h"
#include "engine/render/gl/UIRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;
using RenderTestSupport::Comparison;
using RenderTestSupport::CompareWithGolden;
using RenderTestSupport::MakeCanvas;
using RenderTestSupport::MakeImage;
using RenderTestSupport::MakeRect;
using RenderTestSupport::MakeText;
using RenderTestSupport::TestAssets;
using Frame = RenderTestSupport::Image;

namespace {

struct Rgb {
    // Signed ints rather than bytes, so that Near can subtract channels and get a negative
    // difference.
    int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Pixel (x, y) in UI coordinates: from the bottom left, y up.
Rgb At(const Frame& f, int x, int y) {
    // The frame is indexed from the top row down, so y is flipped: with 960 rows, y 0 reads row
    // 959 and y 959 reads row 0.
    const int row = f.height - 1 - y;
    return {f.At(x, row, 0), f.At(x, row, 1), f.At(x, row, 2)};
}

// Each channel has to be within the tolerance by itself, limit included, so a tolerance of 0
// demands the exact colour.
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The pixels of `area` (UI coordinates) that stand out from the background by more than 48 in a
// channel, and their bounds.
struct Ink {
    int count = 0;
    // The bounds start inverted so that the first pixel found sets both ends. With no pixel found
    // they keep these values, so check count before using them or the centres; Width and Height do
    // so themselves and give 0.
    int x0 = INT_MAX, x1 = INT_MIN, y0 = INT_MAX, y1 = INT_MIN;  // inclusive
    // The bounds are inclusive, so 1 is added to reach the far edge of the last pixel: ink from
    // 100 to 149 has its centre at 125, the middle of a rect from 100 to 150.
    float CentreX() const { return (static_cast<float>(x0) + static_cast<float>(x1) + 1) * 0.5f; }
    float CentreY() const { return (static_cast<float>(y0) + static_cast<float>(y1) + 1) * 0.5f; }
    int Width() const { return count ? x1 - x0 + 1 : 0; }
    int Height() const { return count ? y1 - y0 + 1 : 0; }
};

// The area is half open: ax1 and ay1 are the first column and row left out, so neighbouring areas
// share no pixel. It is clamped to the frame, and an area wholly outside gives an empty Ink.
Ink FindInk(const Frame& f, int ax0, int ay0, int ax1, int ay1, Rgb background) {
    Ink ink;
    for (int y = std::max(0, ay0); y < std::min(f.height, ay1); ++y)
        for (int x = std::max(0, ax0); x < std::min(f.width, ax1); ++x) {
            if (Near(At(f, x, y), background, 48)) continue;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x);
            ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y);
            ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}
Ink FindInk(const Frame& f, Rgb background) { return FindInk(f, 0, 0, f.width, f.height, background); }

const Rgb kBlack{0, 0, 0};

// UI tests read their sprites from the test assets folder.
class UIDrawingTest : public RenderTestSupport::RenderTest {
protected:
    // The old root is saved before it is replaced, because the root is global and TearDown has to
    // hand it back to whatever test runs next. Calling TestAssets::Root() also writes the sprite
    // if it is not there yet.
    void SetUp() override {
        RenderTest::SetUp();
        _savedRoot = AssetPaths::Root();
        AssetPaths::SetRoot(TestAssets::Root());
    }
    void TearDown() override {
        AssetPaths::SetRoot(_savedRoot);
        RenderTest::TearDown();
    }

private:
    std::string _savedRoot;
};

TEST_F(UIDrawingTest, UiBasicsMatchesItsGolden) {
    RenderTestSupport::BuildUIBasics(RenderTestSupport::UIBasicsLook::Authored());
    const Frame frame = Capture(2);
    ASSERT_EQ(frame.width, Width);
    ASSERT_EQ(frame.height, Height);
    const Comparison c = CompareWithGolden(frame, "ui_basics", "ui_basics");
    EXPECT_TRUE(c.passed) << c.message;
    std::cout << c.message << "\n";
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

// Guards the golden test itself: if a changed label could still pass, a match would prove nothing.
TEST_F(UIDrawingTest, TheComparisonFailsWhenTheLabelChanges) {
    RenderTestSupport::UIBasicsLook look = RenderTestSupport::UIBasicsLook::Authored();
    look.label = "Endless Road";
    RenderTestSupport::BuildUIBasics(look);
    // Never rewrites the golden, whatever UPDATE_GOLDENS says.
    const Comparison c = CompareWithGolden(Capture(2), "ui_basics", "ui_basics_selftest", false);
    EXPECT_FALSE(c.passed) << c.message;
    // On the 540 x 960 screen the integer division gives 518, so a handful of differing pixels is
    // not enough.
    EXPECT_GT(c.differingPixels, Width * Height / 1000) << c.message;
}

// Scenes over the black of a frame without cameras, and pixels that must come back exactly.
struct Probe {
    int x, y;
    Rgb expected;
    int tolerance;
};
struct ProbeCase {
    const char* name;
    // Held as a function and called from the test body, because the table is built when the suite
    // is registered, before a fixture has set anything up.
    std::function<void()> build;
    std::vector<Probe> probes;
    // The exact number of warnings the scene must log. Errors have no such field, as no scene may
    // log one.
    int warnings = 0;
};
// GoogleTest prints a parameter through this operator, so a failure shows the scene's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const ProbeCase& c) { return os << c.name; }

class UIProbeTest : public UIDrawingTest, public testing::WithParamInterface<ProbeCase> {};

TEST_P(UIProbeTest, PixelsComeBackAsDrawn) {
    const ProbeCase& c = GetParam();
    c.build();
    const Frame frame = Capture(3);
    for (const Probe& p : c.probes)
        EXPECT_TRUE(Near(At(frame, p.x, p.y), p.expected, p.tolerance))
            << "at (" << p.x << ", " << p.y << ") read " << At(frame, p.x, p.y) << ", expected " << p.expected;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// Rects are x, y, width, height, so {100, 100, 50, 40} covers x 100 to 149 and y 100 to 139.
// Probes sit on the last pixel inside and the first one outside, which catches an edge that is off
// by one. Blended colours get a tolerance of 1 for rounding: white at half alpha over black is
// 127.5, expected as 128.
INSTANTIATE_TEST_SUITE_P(
    Scenes, UIProbeTest,
    testing::Values(
        ProbeCase{"an unlit quad fills exactly its rect",
                  [] { MakeImage("Quad", MakeCanvas("C", 0), {100, 100, 50, 40}, Color(1, 0, 0, 1)); },
                  {{100, 100, kRed, 0}, {149, 139, kRed, 0}, {125, 120, kRed, 0}, {99, 100, kBlack, 0},
                   {150, 100, kBlack, 0}, {100, 99, kBlack, 0}, {100, 140, kBlack, 0}}},
        ProbeCase{"white at half alpha over black",
                  [] { MakeImage("Half", MakeCanvas("C", 0), {0, 0, 540, 960}, Color(1, 1, 1, 0.5f)); },
                  {{10, 10, {128, 128, 128}, 1}, {400, 900, {128, 128, 128}, 1}}},
        ProbeCase{"canvas 50 covers canvas 0 whatever the order they were made in",
                  [] {
                      // Made first on purpose: if creation order decided, the red image would
                      // cover it at (150, 150), where the two overlap.
                      MakeImage("Top", MakeCanvas("Global", 50), {0, 0, 200, 200}, Color(0, 1, 0, 1));
                      MakeImage("Below", MakeCanvas("Scene", 0), {100, 100, 200, 200}, Color(1, 0, 0, 1));
                  },
                  {{150, 150, kGreen, 0}, {250, 250, kRed, 0}, {50, 50, kGreen, 0}}},
        ProbeCase{"children and later siblings draw on top",
                  [] {
                      Canvas* canvas = MakeCanvas("C", 0);
                      Image* parent = MakeImage("Parent", canvas, {0, 0, 200, 200}, Color(1, 0, 0, 1));
                      // Placed relative to its parent, covering 50 to 149 on both axes. The
                      // sibling starts at x 150, so (160, 60) tests it against the parent alone,
                      // while (140, 140) shows the child over the parent.
                      MakeImage("Child", parent, {50, 50, 100, 100}, Color(0, 0, 1, 1));
                      MakeImage("Sibling", canvas, {150, 0, 100, 100}, Color(0, 1, 0, 1));
                  },
                  {{20, 20, kRed, 0}, {100, 100, kBlue, 0}, {160, 60, kGreen, 0}, {140, 140, kBlue, 0}}},
        ProbeCase{"a popup at scale 0 leaves the pixels beneath it",
                  [] {
                      Canvas* canvas = MakeCanvas("C", 0);
                      MakeImage("Panel", canvas, {0, 0, 540, 960}, Color(1, 0, 0, 1));
                      Image* popup = MakeImage("Popup", canvas, {0, 0, 540, 960}, Color(0, 0, 0, 0.6f));
                      MakeImage("Window", popup, {100, 300, 340, 360}, Color(1, 1, 1, 1));
                      MakeText("Title", popup, {100, 500, 340, 100}, "Paused", 60, Color(0, 1, 0, 1));
                      // The scale has to reach the whole subtree. At scale 1 the window or title
                      // would cover the two middle probes, and the popup's 0.6 black would darken
                      // (10, 10) from 255 to 102.
                      popup->gameObject()->transform()->SetLocalScale({0, 0, 1});
                  },
                  {{270, 480, kRed, 0}, {270, 550, kRed, 0}, {10, 10, kRed, 0}}},
        ProbeCase{"an image at alpha 0 draws nothing",
                  [] {
                      Canvas* canvas = MakeCanvas("C", 0);
                      MakeImage("Panel", canvas, {0, 0, 540, 960}, Color(1, 0, 0, 1));
                      MakeImage("Dim", canvas, {0, 0, 540, 960}, Color(1, 1, 1, 0));
                  },
                  {{270, 480, kRed, 0}}},
        ProbeCase{"a sprite keeps its top row at the top",
                  [] {
                      // The 8 x 8 sprite is stretched to 160 pixels, 20 per texel, so the
                      // outermost texel centres lie 10 pixels in. The probes sit about 5 pixels
                      // in, where neighbouring texels do not mix.
                      Image* image = MakeImage("Badge", MakeCanvas("C", 0), {200, 300, 160, 160}, Color::white());
                      image->SetSprite({TestAssets::QuadrantsSprite});
                  },
                  // The outer quarter of each quadrant lies beyond the texel centres: no filtering.
                  {{205, 455, kRed, 0}, {355, 455, kGreen, 0}, {205, 305, kBlue, 0}, {355, 305, kBlack, 0}}},
        ProbeCase{"a sprite is tinted by its colour, alpha included",
                  [] {
                      Canvas* canvas = MakeCanvas("C", 0);
                      MakeImage("Back", canvas, {0, 0, 540, 960}, Color(0, 0, 1, 1));
                      // Over the red quarter, red is 255 x 0.5 tint x 0.5 alpha, about 64, and
                      // half of the blue behind remains, 128. The sprite's transparent quarter
                      // stays transparent under the tint, so the probe there reads the plain blue.
                      Image* image = MakeImage("Badge", canvas, {200, 300, 160, 160}, Color(0.5f, 1, 1, 0.5f));
                      image->SetSprite({TestAssets::QuadrantsSprite});
                  },
                  {{205, 455, {64, 0, 128}, 1}, {355, 455, {0, 128, 128}, 1}, {355, 305, kBlue, 0}}},
        ProbeCase{"a mask cuts what lies under it to its rect, nested masks to both",
                  [] {
                      Canvas* canvas = MakeCanvas("C", 0);
                      RectTransform* outer = MakeRect("Outer", canvas, {100, 100, 200, 200});
                      outer->gameObject()->AddComponent<RectMask>();
                      // Reaches 50 beyond the mask on every side.
                      MakeImage("Wide", outer, {-50, -50, 300, 300}, Color(1, 0, 0, 1));
                      // Relative to Outer, so on screen it covers 250 to 349, while Outer ends at
                      // 299. Only the overlap, 250 to 299, may show green; the probes at 300 would
                      // turn green if the inner mask replaced the outer one instead of being
                      // intersected with it.
                      RectTransform* inner = MakeRect("Inner", outer, {150, 150, 100, 100});
                      inner->gameObject()->AddComponent<RectMask>();
                      MakeImage("Corner", inner, {0, 0, 100, 100}, Color(0, 1, 0, 1));
                      // Unmasked, beside them: drawn whole.
                      MakeImage("Free", canvas, {350, 100, 100, 100}, Color(0, 0, 1, 1));
                  },
                  {{100, 100, kRed, 0}, {99, 150, kBlack, 0}, {150, 99, kBlack, 0}, {299, 200, kRed, 0},
                   {300, 200, kBlack, 0}, {260, 260, kGreen, 0}, {299, 299, kGreen, 0}, {300, 299, kBlack, 0},
                   {299, 300, kBlack, 0}, {400, 150, kBlue, 0}}},
        ProbeCase{"a missing sprite draws its colour and warns once",
                  [] {
                      Image* image = MakeImage("Lost", MakeCanvas("C", 0), {0, 0, 100, 100}, Color(0, 0.5f, 1, 1));
                      // The final 1 of this case is its warning count. It is compared exactly, so
                      // a warning repeated for each frame would fail the test.
                      image->SetSprite({"sprites/no_such_sprite.png"});
                  },
                  {{50, 50, {0, 128, 255}, 1}},
                  1}));

TEST_F(UIDrawingTest, AlignmentPlacesTheTextInItsRect) {
    // A rect from (70, 300) to (470, 500); "Hg" reaches from the cap height down to a descender.
    constexpr int left = 70, bottom = 300, right = 470, top = 500;
    // One Text is kept for all nine alignments, so the loop also checks that changing the
    // alignment of a text already drawn takes effect.
    Text* text = MakeText("Label", MakeCanvas("C", 0), {left, bottom, right - left, top - bottom}, "Hg", 40,
                          Color::white());
    using A = Text::Alignment;
    struct Case {
        A alignment;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {{A::UpperLeft, 0, 0},   {A::UpperCenter, 1, 0}, {A::UpperRight, 2, 0},
                          {A::MiddleLeft, 0, 1},  {A::MiddleCenter, 1, 1}, {A::MiddleRight, 2, 1},
                          {A::LowerLeft, 0, 2},   {A::LowerCenter, 1, 2}, {A::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        text->SetAlignment(c.alignment);
        const Ink ink = FindInk(Capture(1), kBlack);
        SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.alignment) << ": ink x " << ink.x0
                                        << ".." << ink.x1 << ", y " << ink.y0 << ".." << ink.y1);
        // Stops here if hardly anything was drawn, since the position checks below mean nothing on
        // the bounds of an empty Ink.
        ASSERT_GT(ink.count, 100);
        EXPECT_GT(ink.Width(), 40);
        if (c.column == 0) {
            // The slack of 6 pixels leaves room for the blank margin a glyph carries beside its
            // outline.
            EXPECT_TRUE(ink.x0 >= left && ink.x0 <= left + 6);
        } else if (c.column == 1) {
            EXPECT_NEAR(ink.CentreX(), (left + right) / 2.0f, 3.0f);
        } else {
            // x1 is the last inked column, so it must lie in 464 to 469; 470 would already be
            // outside the rect.
            EXPECT_TRUE(ink.x1 < right && ink.x1 >= right - 6);
        }
        // The line box runs from the ascent to the descent, a little above the cap height and
        // below the descender.
        if (c.row == 0) {
            // Allows 14 pixels where the lower edge allows 6: the top ink row must lie in 486 to
            // 499.
            EXPECT_TRUE(ink.y1 < top && ink.y1 >= top - 14);
        } else if (c.row == 1) {
            EXPECT_NEAR(ink.CentreY(), (bottom + top) / 2.0f, 6.0f);
        } else {
            EXPECT_TRUE(ink.y0 >= bottom && ink.y0 <= bottom + 6);
        }
    }

    // A line break puts the second line one line below the first, both aligned.
    text->SetAlignment(A::UpperLeft);
    text->SetText("H\nH");
    const Frame frame = Capture(1);
    const Ink all = FindInk(frame, kBlack);
    // Both lines hold the same letter, so the middle of all the ink falls in the gap between them.
    // The split row belongs to the upper area only, so no pixel is counted twice.
    const Ink upper = FindInk(frame, 0, static_cast<int>(all.CentreY()), 540, 960, kBlack);
    const Ink lower = FindInk(frame, 0, 0, 540, static_cast<int>(all.CentreY()), kBlack);
    ASSERT_GT(upper.count, 50);
    // Equal counts and equal left edges mean the second H is the same picture moved straight down.
    EXPECT_EQ(upper.count, lower.count);
    EXPECT_EQ(upper.x0, lower.x0);
    EXPECT_GT(upper.y0 - lower.y0, 40);  // a 40 px font's line skip is a little more than 40
    EXPECT_LT(upper.y0 - lower.y0, 56);
}

// Six cells of 50 pixels make 300, exactly the width of the rect, so cell k must start at 120 +
// 50k. Each cell is then measured alone: cell 2 covers 220 to 269 and its digit has to be centred
// near 245.
TEST_F(UIDrawingTest, AMonospaceRunCentresEachGlyphInItsCellAndPlainModeDrawsTheTagLiterally) {
    constexpr int left = 120, width = 300, cell = 50;
    Text* score = MakeText("Score", MakeCanvas("C", 0), {left, 400, width, 80}, "<mspace=50px>001234", 48,
                           Color::white());
    score->SetRichText(true);
    Frame frame = Capture(1);
    const Ink all = FindInk(frame, kBlack);
    EXPECT_GE(all.x0, left);
    EXPECT_LT(all.x1, left + width);
    for (int k = 0; k < 6; ++k) {
        const Ink digit = FindInk(frame, left + k * cell, 0, left + (k + 1) * cell, 960, kBlack);
        ASSERT_GT(digit.count, 20) << "cell " << k;
        EXPECT_NEAR(digit.CentreX(), left + k * cell + cell / 2.0f, 2.5f) << "cell " << k;
    }
    // Both zeros are the same glyph, one cell apart.
    const Ink first = FindInk(frame, left, 0, left + cell, 960, kBlack);
    const Ink second = FindInk(frame, left + cell, 0, left + 2 * cell, 960, kBlack);
    // Cells 0 and 1 hold the two leading zeros of 001234, so the distance between their left edges
    // is the advance itself, free of differences in glyph shape.
    EXPECT_EQ(second.x0 - first.x0, cell);
    EXPECT_EQ(second.count, first.count);

    // Without rich text the tag is shown: nineteen glyphs overflow the rect on both sides and are
    // drawn all the same.
    score->SetRichText(false);
    frame = Capture(1);
    const Ink literal = FindInk(frame, kBlack);
    EXPECT_LT(literal.x0, left);
    EXPECT_GE(literal.x1, left + width);
}

TEST_F(UIDrawingTest, ATextTakesItsColourAndTheScaleOfItsSubtree) {
    Canvas* canvas = MakeCanvas("C", 0);
    // Covers the whole screen, so the label's rect reads as screen coordinates, and scaling the
    // group moves the label as well as shrinking it.
    RectTransform* group = MakeRect("Group", canvas, {0, 0, 540, 960});
    MakeText("Label", group, {70, 400, 400, 160}, "Scale", 80, Color(1, 0, 0, 1));
    const Frame full = Capture(1);
    const Ink big = FindInk(full, kBlack);
    ASSERT_GT(big.count, 500);
    // For a pure red text over black, any green or blue is a tint error. The brightest red must
    // come near 255, which shows that the inside of a stroke is drawn at full strength.
    int stray = 0, brightest = 0;
    for (int y = big.y0; y <= big.y1; ++y)
        for (int x = big.x0; x <= big.x1; ++x) {
            const Rgb c = At(full, x, y);
            if (c.g > 0 || c.b > 0) ++stray;
            brightest = std::max(brightest, c.r);
        }
    EXPECT_EQ(stray, 0);
    EXPECT_GE(brightest, 250);

    // Scaled by half about the screen's lower-left corner, the label and its rect shrink together.
    group->SetLocalScale({0.5f, 0.5f, 1});
    // The label's rect, 70 to 470 across, becomes 35 to 235, so the ink's centre must halve along
    // with its size. The tolerances absorb edges that fall between pixels at the smaller size.
    const Ink small = FindInk(Capture(1), kBlack);
    ASSERT_GT(small.count, 100);
    EXPECT_NEAR(static_cast<float>(small.Width()) / static_cast<float>(big.Width()), 0.5f, 0.05f);
    EXPECT_NEAR(static_cast<float>(small.Height()) / static_cast<float>(big.Height()), 0.5f, 0.06f);
    EXPECT_NEAR(small.CentreX(), big.CentreX() * 0.5f, 2.0f);
    EXPECT_NEAR(small.CentreY(), big.CentreY() * 0.5f, 2.0f);
}

TEST_F(UIDrawingTest, InvalidUtf8ShowsTheReplacementGlyph) {
    // The literal is split before B because B is a hex digit and would otherwise be read as part
    // of the escape. The three escaped bytes are U+FFFD properly encoded, which gives the
    // reference picture.
    Text* text = MakeText("Label", MakeCanvas("C", 0), {0, 400, 540, 100}, "A\xEF\xBF\xBD" "B", 48, Color::white());
    const Frame replacement = Capture(1);
    // In order: a byte that never occurs in UTF-8, a lead byte without its continuation, and the
    // three-byte form of the surrogate U+D800.
    const std::string_view variants[] = {"A\xFF" "B", "A\xC3" "B", "A\xED\xA0\x80" "B"};
    for (std::string_view v : variants) {
        text->SetText(v);
        const Frame frame = Capture(1);
        // A stray byte is one U+FFFD; a surrogate's three bytes are three.
        const bool one = v.size() == 3;
        // A and B take two bytes, so a size of 3 means one bad byte and a frame identical to the
        // reference. The surrogate variant has 5 bytes and must show two more replacement glyphs,
        // checked as over 60 pixels of extra width.
        if (one) {
            EXPECT_EQ(frame.rgba, replacement.rgba) << "variant of " << v.size() << " bytes";
        } else {
            EXPECT_GT(FindInk(frame, kBlack).Width(), FindInk(replacement, kBlack).Width() + 60);
        }
    }
    text->SetText("AB");
    // Rules out that bad bytes are simply dropped: every variant would then look like AB, and so
    // would the reference if its glyph were not drawn.
    EXPECT_NE(Capture(1).rgba, replacement.rgba);
}

TEST_F(UIDrawingTest, AMissingFontIsReportedOnceAndNoTextIsDrawn) {
    // Points the font folder at a path that does not exist, before any text is made. The assertion
    // makes sure the settings themselves were accepted, so that the error counted below comes from
    // the font.
    ASSERT_TRUE(RenderSettings::LoadAndInitialize(R"({"_fontFolder": "/no/such/fonts"})", "test settings").asset);
    Canvas* canvas = MakeCanvas("C", 0);
    MakeImage("Plate", canvas, {0, 0, 100, 100}, Color(0, 1, 0, 1));
    MakeText("Label", canvas, {100, 400, 340, 100}, "Tulvermink", 48, Color::white());
    const Frame frame = Capture(5);
    // The search starts at (100, 100) to leave out the green plate, which covers 0 to 99. The
    // plate must still be drawn, so a missing font costs the text and not the rest of the UI.
    EXPECT_EQ(FindInk(frame, 100, 100, 540, 960, kBlack).count, 0);
    EXPECT_TRUE(Near(At(frame, 50, 50), kGreen, 0));
    // Exactly one error may be logged. The next two checks want the full path of the font file and
    // the name of the package to appear in one entry each.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("/no/such/fonts/DejaVuSans.ttf"), 1);
    EXPECT_EQ(log.CountContaining("fonts-dejavu-core"), 1);
}

TEST_F(UIDrawingTest, AWarmFrameAllocatesNothingEvenWhileTheScoreChanges) {
    RenderTestSupport::BuildUIBasics(RenderTestSupport::UIBasicsLook::Authored());
    Text* score = nullptr;
    // Finds the score through the draw list by its object's name. The temporary list lives until
    // the loop ends, and the pointer taken from it refers to the scene's own component, so it
    // stays usable afterwards.
    for (const auto& item : [] {
             std::vector<UITree::DrawItem> items;
             UITree::CollectDrawList(items);
             return items;
         }())
        if (item.graphic->gameObject()->name() == "Score") score = dynamic_cast<Text*>(item.graphic);
    ASSERT_NE(score, nullptr);
    // Views of literals, so choosing a score allocates nothing itself. Together they contain all
    // ten digits, and each has six, so the number of quads stays the same from score to score.
    static constexpr std::string_view scores[] = {
        "<mspace=50px>000000", "<mspace=50px>123456", "<mspace=50px>789012", "<mspace=50px>345678",
        "<mspace=50px>901234", "<mspace=50px>567890", "<mspace=50px>000017", "<mspace=50px>999999",
    };
    // Warm: every digit has been drawn once.
    for (std::string_view s : scores) {
        score->SetText(s);
        Step(1);
    }
    const std::size_t quads = RenderTestSupport::RenderHarness::Instance().renderer().ui()->quadCount();
    // Read last, after the warm-up and the quad count. Anything that allocates between here and
    // the end of the loop, an added log line for example, would be charged to the frames.
    const std::uint64_t before = TestSupport::AllocationCount();
    // Sixteen frames go through the eight scores twice, so the text changes on each one.
    for (int frame = 0; frame < 16; ++frame) {
        score->SetText(scores[static_cast<std::size_t>(frame) % std::size(scores)]);
        Step(1);
    }
    EXPECT_EQ(TestSupport::AllocationCount(), before);
    // An unchanged quad count shows that the frames went on drawing the full scene, and the check
    // for more than 20 keeps an empty scene from passing.
    EXPECT_EQ(RenderTestSupport::RenderHarness::Instance().renderer().ui()->quadCount(), quads);
    EXPECT_GT(quads, 20u);
}

TEST_F(UIDrawingTest, AMouseClickOnADrawnButtonClicksItThroughTheLetterbox) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Image* image = MakeImage("Play", MakeCanvas("C", 0), {100, 200, 80, 60}, Color(1, 0, 0, 1));
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    SdlInputSource source;
    // The window is twice the game screen, so window pixel (2x, 2 row) shows screen pixel (x, row).
    source.SetSizes(1080, 1920, Width, Height);
    Input::SetSource(&source);
    // Sends press and release together before the capture, so the click has to register even
    // though the button is never seen held down between frames.
    auto click = [&](int windowX, int windowY) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = windowX;
            e.button.y = windowY;
            source.HandleEvent(e);
        }
        return Capture(2);
    };
    struct Case {
        int screenX, screenY;
        int clicks;  // after this click
    };
    // The button covers x 100 to 179 and y 200 to 259. The third number is the running total: the
    // miss at x 60 leaves it at 1, the two opposite corners raise it to 2 and 3, and one pixel
    // past the right or top edge adds nothing.
    const Case cases[] = {{140, 230, 1}, {60, 230, 1}, {100, 200, 2}, {179, 259, 3}, {180, 259, 3}, {179, 260, 3}};
    for (const Case& c : cases) {
        // Window rows count down from the top, so y is flipped before doubling: screen (140, 230)
        // becomes window (280, 1458) on a screen 960 high.
        const Frame frame = click(2 * c.screenX, 2 * (Height - 1 - c.screenY));
        const bool onButton = Near(At(frame, c.screenX, c.screenY), kRed, 0);
        EXPECT_EQ(clicks, c.clicks) << "at (" << c.screenX << ", " << c.screenY << ")";
        // Where the button is drawn is where it takes the pointer.
        EXPECT_EQ(onButton, c.screenX >= 100 && c.screenX < 180 && c.screenY >= 200 && c.screenY < 260);
    }
    // The source is a local that Input was given by pointer, so it is detached before it goes out
    // of scope. The checks above are EXPECTs, which do not return early, so this line is reached
    // even when one fails.
    Input::SetSource(nullptr);
}

}  // namespace
