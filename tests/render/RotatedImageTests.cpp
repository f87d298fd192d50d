#include <gtest/gtest.h>

#include "RenderHarness.h"
#include "UI/Components/LoadingCircle.h"
#include "UI/UISettings.h"
#include "UIScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using Frame = RenderTestSupport::Image;

namespace {

bool IsRed(const Frame& f, int x, int y) {
    const int row = f.height - 1 - y;
    return f.At(x, row, 0) > 200 && f.At(x, row, 1) < 60 && f.At(x, row, 2) < 60;
}

using RotatedImageTest = RenderTestSupport::RenderTest;

// A bar standing on the loading circle: after 0.45 s at 100 degrees a second it leans 45 degrees
// to the right, so its top end shows up right of the centre, never left of it.
TEST_F(RotatedImageTest, TheLoadingCircleIsSeenTurningClockwise) {
    ASSERT_TRUE(TulverminkRemaster::UI::UISettings::LoadAndInitialize());
    Image* bar = RenderTestSupport::MakeImage("Circle", RenderTestSupport::MakeCanvas("C", 0), {400, 400, 20, 200},
                                              Color(1, 0, 0, 1));
    RectTransform* rect = bar->gameObject()->GetComponent<RectTransform>();
    rect->SetPivot({0.5f, 0.5f});
    bar->gameObject()->AddComponent<TulverminkRemaster::UI::LoadingCircle>();

    const Frame upright = Capture(1);
    EXPECT_TRUE(IsRed(upright, 400, 480));
    EXPECT_FALSE(IsRed(upright, 460, 460));

    const Frame turned = Capture(27);
    EXPECT_TRUE(IsRed(turned, 456, 456));   // the top end, turned clockwise
    EXPECT_TRUE(IsRed(turned, 344, 344));   // the bottom end
    EXPECT_FALSE(IsRed(turned, 344, 456));  // where a counter-clockwise turn would put the top
    EXPECT_FALSE(IsRed(turned, 400, 480));  // no longer upright
}

}  // namespace
