#include <vector>

#include "UITest.h"

using namespace Engine;

namespace {

class SliderEndDragTest : public UITestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        slider = MakeSlider("Volume", canvas, {100, 500, 400, 40}, 0, 100);
        slider->onEndDrag().AddListener([this] { ends.push_back(slider->value()); });
    }
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> ends;  // the value at each end of a drag
};

TEST_F(SliderEndDragTest, TheEndOfADragIsReportedOnceAfterTheLastValue) {
    const std::int64_t f = Time::frameCount();
    input.TouchDown(f + 1, {200, 520}).TouchMove(f + 2, {400, 530}).TouchUp(f + 3, {300, 900});
    Step(2);
    EXPECT_TRUE(ends.empty());
    Step(2);
    EXPECT_EQ(ends, (std::vector<float>{50}));

    // A cancelled touch ends the drag too, keeping the value it had.
    const std::int64_t g = Time::frameCount();
    input.TouchDown(g + 1, {150, 520}).TouchCancel(g + 2);
    Step(3);
    EXPECT_EQ(ends, (std::vector<float>{50, 12.5f}));

    // A touch that started elsewhere never ends a drag of the slider, nor does setting the value.
    Tap({900, 100});
    slider->SetValue(80);
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
