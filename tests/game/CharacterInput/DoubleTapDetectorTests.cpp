#include <cstdint>
#include <string>
#include <vector>

#include "InputTestSupport.h"

using namespace InputTests;
using Engine::Vector2;

namespace {

// A tap: finger down on `down`, lifted on `lift` (0: the next frame).
struct Tap {
    std::int64_t down;
    Vector2 position;
    int finger = 0;
    std::int64_t lift = 0;
};

struct TapCase {
    std::string name;
    std::vector<Tap> taps;
    std::vector<std::int64_t> expected;  // frames with the pulse up
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class DoubleTapTable : public InputTest, public ::testing::WithParamInterface<TapCase> {};

// Shipped thresholds: 0.3 s and 60 px. Frames are 1/60 s, so the clock after the first tap's
// frame k reads k/60 when the tap at frame 1 + k is looked at.
TEST_P(DoubleTapTable, PulsesOnTheSecondTapOfEachQuickPair) {
    const TapCase& c = GetParam();
    for (const Tap& t : c.taps)
        source.TouchDown(t.down, t.position, t.finger).TouchUp(t.lift ? t.lift : t.down + 1, t.position, t.finger);
    Step(40);
    EXPECT_EQ(probe->DoubleTaps(), c.expected);
    // "Double" once per pulse, and nothing else logged.
    EXPECT_EQ(log.Count("Double"), static_cast<int>(c.expected.size()));
    EXPECT_EQ(log.Entries().size(), c.expected.size());
}

const Vector2 kAt{200, 300};

INSTANTIATE_TEST_SUITE_P(
    Taps, DoubleTapTable,
    ::testing::Values(
        TapCase{"TwoTapsPointTwoSecondsApartOnOnePixel", {{1, kAt}, {13, kAt}}, {13}},
        TapCase{"SecondTapJustInsideTheTime", {{1, kAt}, {18, kAt}}, {18}},
        TapCase{"SecondTapAfterTheTimePassed", {{1, kAt}, {21, kAt}}, {}},
        TapCase{"FiftyNinePixelsAwayCounts", {{1, kAt}, {6, {259, 300}}}, {6}},
        TapCase{"ExactlySixtyPixelsAwayDoesNot", {{1, kAt}, {6, {260, 300}}}, {}},
        TapCase{"AThirdQuickTapIsASecondDoubleTap", {{1, kAt}, {5, kAt}, {9, kAt}}, {5, 9}},
        // The far tap re-arms at its own place, so the next tap near it counts.
        TapCase{"AFarTapReArmsWhereItLanded", {{1, kAt}, {5, {400, 300}}, {9, {410, 300}}}, {9}},
        // Only the first touch of the list is looked at: a second finger tapping while the first
        // is held neither taps nor re-arms.
        TapCase{"ASecondFingerIsNotLookedAt", {{1, kAt, 0, 30}, {5, kAt, 1}, {9, kAt, 1}}, {}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

}  // namespace
