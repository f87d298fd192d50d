/*
 * Plays scripted touches on a small two-canvas UI and demands that, once warm, stepping the frames
 * allocates nothing. Two rounds run first so that first-use allocations fall outside the measured
 * stretch, then the allocation counter is compared across the ten rounds left. Click and
 * value-change counts over the same stretch prove that the frames handled input.
 */
#include "AllocationCounter.h"
#include "UITest.h"

using namespace Engine;

namespace {

class EventSystemAllocationTest : public UITestSupport::UITest {};

TEST_F(EventSystemAllocationTest, WarmFramesOfTapsAndDragsAllocateNothing) {
    Canvas* scene = MakeCanvas("Scene", 0);
    Canvas* global = MakeCanvas("Global", 50);
    RectTransform* panels = MakeRect("Panels", scene, {0, 0, 1080, 1920});
    Button* pause = MakeButton("Pause", panels, {900, 1700, 150, 150});
    MakeImage("PauseIcon", pause, {10, 10, 100, 100});
    Slider* slider = MakeSlider("Slider", panels, {100, 500, 400, 40}, 0, 100, true);
    Button* covered = MakeButton("Covered", panels, {100, 100, 200, 200});
    MakeImage("Cover", scene, {100, 100, 200, 200});
    MakeImage("MoneyBar", global, {0, 1850, 1080, 70});
    // Both buttons add to one counter, so a click reaching "Covered" through the image above it
    // would push the total past one a round.
    int clicks = 0, changes = 0;
    pause->onClick().AddListener([&] { ++clicks; });
    covered->onClick().AddListener([&] { ++clicks; });
    slider->onValueChanged().AddListener([&](float) { ++changes; });

    // The whole script is laid out first: adding to it allocates, playing it must not.
    constexpr int kRounds = 12, kFramesPerRound = 10;
    for (int r = 0; r < kRounds; ++r) {
        const std::int64_t f = 1 + r * kFramesPerRound;
        input.TouchDown(f, {950, 1750}, 0).TouchUp(f + 1, {950, 1750}, 0);
        input.TouchDown(f, {150, 150}, 1).TouchUp(f + 1, {150, 150}, 1);
        // On the 400 px slider the finger gives 5, 50 and 95, and the release at x 200 gives 25.
        // Since 25 differs from the next round's 5, each round makes four changes.
        input.TouchDown(f + 2, {120, 520}, 2).TouchMove(f + 3, {300, 520}, 2).TouchMove(f + 4, {480, 900}, 2);
        input.TouchUp(f + 5, {200, 520}, 2);
        input.TouchDown(f + 6, {540, 1880}, 3).TouchUp(f + 7, {540, 1880}, 3);
    }
    Step(2 * kFramesPerRound);  // warm
    const int clicksBefore = clicks, changesBefore = changes;
    const auto before = TestSupport::AllocationCount();
    Step((kRounds - 2) * kFramesPerRound);
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    // The frames did their work: one pause click and four value changes per round.
    EXPECT_EQ(clicks - clicksBefore, kRounds - 2);
    EXPECT_EQ(changes - changesBefore, 4 * (kRounds - 2));
}

}  // namespace
