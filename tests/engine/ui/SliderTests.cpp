/*
 * Exercises the slider control from its value rules outwards: clamping and rounding, notification,
 * touch and driver drags, and the placement of its fill and handle. Sliders made without a canvas
 * serve the checks on the value alone, while the checks on input and layout put theirs on the
 * canvas that the fixture makes before each test. Reported values are gathered in one list through
 * a listener, so a test can compare the whole sequence of notifications. Input arrives either as
 * touches queued for coming frames and then stepped through, or through the event system's drag
 * driver, which is given a wanted value.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "UITest.h"

using namespace Engine;
using UITestSupport::SameRect;

namespace {

class SliderTest : public UITestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // Records every value the slider reports.
    void Listen(Slider* slider) {
        // The listener writes into the fixture's list, so two sliders listened to in one test
        // would mix their values there.
        slider->onValueChanged().AddListener([this](float v) { seen.push_back(v); });
    }
    Canvas* canvas = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, TheValueStaysInTheRangeAndWholeNumbersRound) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4. Bounds given the wrong way round
    // still form a range: with min 10 and max 0, 12 becomes 10 and -1 becomes 0.
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 1.5f, 1},      {0, 1, false, -2, 0},
        {5, 99, true, 17.4f, 17},     {5, 99, true, 17.6f, 18},    {5, 99, true, 3, 5},
        {5, 99, true, 120, 99},       {0, 10, true, 2.5f, 2},      {0, 10, true, 3.5f, 4},
        {10, 0, false, 12, 10},       {10, 0, false, -1, 0},       {0.5f, 2.5f, true, 0.6f, 1},
        {0.5f, 2.5f, true, 2.49f, 2}, {-3, 3, true, -1.6f, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.set);
        // Both setters must clamp and round alike, each on a new slider so that no value carries
        // over.
        for (bool notify : {true, false}) {
            auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
            // The range and the rounding go in before the value, because the value is judged
            // against whatever is in force when it is set.
            slider->SetMinValue(c.min);
            slider->SetMaxValue(c.max);
            slider->SetWholeNumbers(c.whole);
            if (notify)
                slider->SetValue(c.set);
            else
                slider->SetValueWithoutNotify(c.set);
            EXPECT_FLOAT_EQ(slider->value(), c.expected) << (notify ? "SetValue" : "SetValueWithoutNotify");
        }
    }
}

TEST_F(SliderTest, SetValueNotifiesOnChangeAndSetValueWithoutNotifyNever) {
    auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
    slider->SetMaxValue(10);
    Listen(slider);

    slider->SetValue(4);
    slider->SetValue(4);  // unchanged
    slider->SetValueWithoutNotify(7);
    slider->SetValue(20);    // clamped to 10
    slider->SetValue(10.5f);  // still 10
    slider->SetMaxValue(6);  // the range shrinks under the value
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    slider->SetMinValue(0);  // no change
    // 4 is reported once, the silent 7 not at all, and 20 arrives as 10. Shrinking the maximum
    // pushes the value down to 6 and does report it. Turning whole numbers on adds nothing, as 6
    // is whole already, and 3.4 then rounds to 3.
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 6, 3}));

    // Not a number: refused with an error, and nothing changes.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        slider->SetValue(bad);
        slider->SetNormalizedValue(bad);
        slider->SetMaxValue(bad);
    }
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(slider->maxValue(), 6);
    // Two bad values through three setters each give six errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SliderTest, ATouchDragsTheValueAlongTheRect) {
    // 400 px wide from x 100: each 4 px is one step of 0..100.
    Slider* slider = MakeSlider("Volume", canvas, {100, 500, 400, 40}, 0, 100);
    Listen(slider);
    // Touches are queued for frames counted from the current one, so the five steps below play
    // exactly these five events.
    const std::int64_t f = Time::frameCount();
    input.TouchDown(f + 1, {200, 520}).TouchMove(f + 2, {400, 530}).TouchMove(f + 3, {700, 900});
    // The position along x is what counts, (x - 100) / 4: 700 gives 150 and is held at 100, 20
    // gives -20 and is held at 0. The release at 300 still sets the value, to 50.
    input.TouchMove(f + 4, {20, 900}).TouchUp(f + 5, {300, 900});
    Step(5);
    // Down jumps to the finger; leaving the rect keeps dragging, clamped.
    EXPECT_EQ(seen, (std::vector<float>{25, 75, 100, 0, 50}));
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);

    // Whole numbers from a drag.
    Slider* age = MakeSlider("Age", canvas, {100, 100, 940, 40}, 5, 99, true);
    Tap({100 + 10 * 12.9f + 1, 120});
    EXPECT_FLOAT_EQ(age->value(), 18);
    Tap({100 + 10 * 12.3f, 120});
    EXPECT_FLOAT_EQ(age->value(), 17);
}

TEST_F(SliderTest, ASliderThatIsNotDraggableOrInteractableDoesNotMoveButStillTakesThePointer) {
    // Lies behind the slider over the whole canvas, so a tap that the slider let through would be
    // counted here.
    Button* behind = MakeButton("Behind", canvas, {0, 0, 1080, 1920});
    int behindClicks = 0;
    behind->onClick().AddListener([&] { ++behindClicks; });
    Slider* power = MakeSlider("Power", canvas, {100, 500, 400, 40}, 0, 1);
    power->SetValueWithoutNotify(0.3f);
    Listen(power);

    struct Case {
        const char* name;
        bool draggable, interactable;
        bool moves;
    };
    for (const Case& c : {Case{"draggable", true, true, true}, Case{"not draggable", false, true, false},
                          Case{"not interactable", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // The previous case ends with a drag that can leave another value and a report behind, so
        // the value is put back silently and the list emptied.
        power->SetValueWithoutNotify(0.3f);
        power->SetDraggable(c.draggable);
        power->SetInteractable(c.interactable);
        seen.clear();
        Tap({400, 520});
        // The tap is 300 px into 400, which is 0.75 on a range of 0 to 1.
        EXPECT_FLOAT_EQ(power->value(), c.moves ? 0.75f : 0.3f);
        EXPECT_EQ(seen.size(), c.moves ? 1u : 0u);
        // The driver has to admit failure too: it returns false when the slider refuses to move.
        EXPECT_EQ(events->Drag(*power, 0.1f), c.moves);
        EXPECT_FLOAT_EQ(power->value(), c.moves ? 0.1f : 0.3f);
    }
    EXPECT_EQ(behindClicks, 0);
}

// The fill covers the slider from its left edge to the value, the handle sits at the value, and
// both follow the value and the range, however they change.
TEST_F(SliderTest, TheFillAndTheHandleFollowTheValue) {
    // 400 px wide from x 100, 40 high from y 500.
    Slider* slider = MakeSlider("Power", canvas, {100, 500, 400, 40}, 0, 10);
    // Set while there is no fill or handle yet, so the first step, which changes nothing, proves
    // that attaching them places them at once.
    slider->SetValueWithoutNotify(5);
    auto* fill = RectTransform::CreateObject("Fill", slider->rectTransform());
    fill->SetSizeDelta({0, 0});
    auto* handle = RectTransform::CreateObject("Handle", slider->rectTransform());
    // The handle is 20 px wide and centred on the value: at half way its left edge is 100 + 200 -
    // 10 = 290.
    handle->SetSizeDelta({20, 0});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    EXPECT_EQ(slider->fillRect(), fill);
    EXPECT_EQ(slider->handleRect(), handle);

    struct Change {
        const char* what;
        std::function<void()> change;
        float fillWidth;
    };
    // The steps build on one another, so their order matters. After the drag to 7.5, a maximum of
    // 15 puts the value half way, 200 px, and a minimum of 7.5 puts it at the start, 0 px.
    const std::vector<Change> steps = {
        {"set before the rects", [] {}, 200},
        {"SetValue", [&] { slider->SetValue(2.5f); }, 100},
        {"SetValueWithoutNotify", [&] { slider->SetValueWithoutNotify(10); }, 400},
        {"SetNormalizedValue", [&] { slider->SetNormalizedValue(0); }, 0},
        {"a drag", [&] { EXPECT_TRUE(events->Drag(*slider, 7.5f)); }, 300},
        // The value stays 7.5 while the range grows under it.
        {"SetMaxValue", [&] { slider->SetMaxValue(15); }, 200},
        {"SetMinValue", [&] { slider->SetMinValue(7.5f); }, 0},
    };
    for (const Change& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(SameRect(fill->screenRect(), {100, 500, step.fillWidth, 40}));
        EXPECT_TRUE(SameRect(handle->screenRect(), {100 + step.fillWidth - 10, 500, 20, 40}));
    }

    // Without rects, or once they are gone, the slider goes on.
    Destroy(fill->gameObject());
    Step();
    slider->SetValue(15);
    // A destroyed fill reads back as null, while the handle goes on to the far end.
    EXPECT_EQ(slider->fillRect(), nullptr);
    EXPECT_TRUE(SameRect(handle->screenRect(), {100 + 400 - 10, 500, 20, 40}));
    EXPECT_FLOAT_EQ(slider->value(), 15);
}

TEST_F(SliderTest, TheDragDriverGoesThroughTheHitTest) {
    Slider* age = MakeSlider("Age", canvas, {100, 100, 880, 40}, 5, 99, true);
    Listen(age);
    EXPECT_TRUE(events->Drag(*age, 17.9f));
    EXPECT_FLOAT_EQ(age->value(), 18);
    EXPECT_TRUE(events->Drag(*age, 99));  // the far end is still on the slider
    EXPECT_FLOAT_EQ(age->value(), 99);
    EXPECT_TRUE(events->Drag(*age, 5));
    EXPECT_EQ(seen, (std::vector<float>{18, 99, 5}));

    // Covered at the point of the wanted value only: the drag there fails, elsewhere it works.
    Image* cover = MakeImage("Cover", canvas, {540, 0, 540, 1920});
    EXPECT_FALSE(events->Drag(*age, 90));
    EXPECT_TRUE(events->Drag(*age, 20));
    EXPECT_FLOAT_EQ(age->value(), 20);
    // An inactive object no longer blocks the hit test, so the drag that failed above now
    // succeeds.
    cover->gameObject()->SetActive(false);
    EXPECT_TRUE(events->Drag(*age, 90));
    EXPECT_FLOAT_EQ(age->value(), 90);
}

}  // namespace
