#include <algorithm>
#include <vector>

#include "UITest.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

using namespace Engine;

namespace {

class UITweensTest : public UITestSupport::UITest {};

TEST_F(UITweensTest, ColourAlphaAndValueTweensDriveTheControls) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* background = MakeImage("Background", canvas, {0, 0, 100, 20});
    auto* hint = MakeRect("Hint", canvas, {0, 0, 100, 20})->gameObject()->AddComponent<Text>();
    hint->SetColor({0.2f, 0.4f, 0.6f, 1});
    Slider* slider = MakeSlider("Slider", canvas, {0, 100, 100, 20}, 0, 1);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });

    const Color ready{1, 0.84f, 0, 1};
    UITweens::ToColor(background, ready, 0.2f).SetLoops(-1, LoopType::Yoyo);
    // Ten legs of 0.05 s back and forth: it ends where it began.
    UITweens::ToAlpha(hint, 0.5f, 0.05f).SetLoops(10, LoopType::Yoyo);
    UITweens::ToValue(slider, 1, 0.5f).SetEase(Ease::Linear);
    float lowestAlpha = 1;
    for (int i = 0; i < 12; ++i) {
        Step();
        lowestAlpha = std::min(lowestAlpha, hint->color().a);
        EXPECT_FLOAT_EQ(hint->color().r, 0.2f);
    }
    EXPECT_NEAR(background->color().g, 0.84f, 1e-4f);  // the end of the first leg
    EXPECT_NEAR(lowestAlpha, 0.5f, 1e-4f);
    Step(24);
    EXPECT_FLOAT_EQ(hint->color().a, 1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_GT(values.size(), 20u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FLOAT_EQ(values.back(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the endless blink

    // Stopping every tween on the image, then a tween that dies with its object.
    EXPECT_EQ(Tweens::Kill(background), 1);
    UITweens::ToColor(background, Color::black(), 1);
    Destroy(background->gameObject());
    Step(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
