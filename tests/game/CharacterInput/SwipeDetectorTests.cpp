/*
 * Feeds scripted finger events to the swipe detector and compares the frames and directions of its
 * pulses with a table. Each case is turned into touch calls on the input source and run for 12
 * frames. Two probes then report what they saw, one updated after the detector and one before it.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "InputTestSupport.h"

using namespace InputTests;
using Engine::Vector2;

namespace {

enum class Act { Down, Move, Up, Cancel };
// One finger event on one frame. The position is not used for Cancel, so those entries leave it
// empty.
struct Ev {
    std::int64_t frame;
    Act act;
    Vector2 position;
    int finger = 0;
};
using Pulses = std::vector<std::pair<std::int64_t, Swipe>>;

// The expected pulses must be in frame order, since the whole list is compared, and a surplus
// pulse fails the case as much as a missing one.
struct SwipeCase {
    std::string name;
    std::vector<Ev> script;
    Pulses expected;
};
// GoogleTest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

void Script(Engine::ScriptedInputSource& source, const std::vector<Ev>& script) {
    for (const Ev& e : script) {
        switch (e.act) {
            case Act::Down: source.TouchDown(e.frame, e.position, e.finger); break;
            case Act::Move: source.TouchMove(e.frame, e.position, e.finger); break;
            case Act::Up: source.TouchUp(e.frame, e.position, e.finger); break;
            case Act::Cancel: source.TouchCancel(e.frame, e.finger); break;
        }
    }
}

class SwipeTable : public InputTest, public ::testing::WithParamInterface<SwipeCase> {};

// Threshold 20 px from the shipped GlobalData; positions in pixels, y up.
TEST_P(SwipeTable, PulsesOnTheExpectedFramesOnly) {
    const SwipeCase& c = GetParam();
    Script(source, c.script);
    // The last scripted event and pulse fall on frame 8, which the early probe sees on 9, so the
    // remaining frames would expose a stray pulse.
    Step(12);
    // A consumer updated after the detector sees each pulse in its own frame; one updated before
    // it sees the pulse one frame later, as it lasts until the detector's next update.
    EXPECT_EQ(probe->Swipes(), c.expected);
    Pulses later;
    // Pulses expected on frames 2 and 6 become 3 and 7 for the early probe, with the same
    // directions.
    for (const auto& [frame, direction] : c.expected) later.emplace_back(frame + 1, direction);
    EXPECT_EQ(early->Swipes(), later);
}

const Vector2 kStart{100, 100};

// Offsets are measured from the shared start. From (100,100) to (125,124) is 25 by 24: both axes
// pass 20 and the larger gives Right. A tie such as 30 by 30 gives nothing until a later move
// breaks it. In the second-finger case the start becomes (300,300), so finger 0 at (100,125) is
// off by -200 and -175 and reads as Left; from its own start it would have been Up.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SwipeTable,
    ::testing::Values(
        SwipeCase{"UpOnceThenNothingUntilTheFingerLifts",
                  {{1, Act::Down, kStart}, {2, Act::Move, {105, 125}}, {3, Act::Move, {105, 170}},
                   {4, Act::Up, {105, 170}}, {5, Act::Down, kStart}, {6, Act::Move, {100, 130}}},
                  {{2, Swipe::Up}, {6, Swipe::Up}}},
        SwipeCase{"FifteenPixelsIsNoSwipe",
                  {{1, Act::Down, kStart}, {2, Act::Move, {100, 115}}, {3, Act::Up, {100, 115}}},
                  {}},
        SwipeCase{"ExactlyTheThresholdIsNotPastIt",
                  {{1, Act::Down, kStart}, {2, Act::Move, {100, 120}}, {3, Act::Move, {100, 121}}},
                  {{3, Swipe::Up}}},
        SwipeCase{"ExactDiagonalGivesNothingOnThatFrame",
                  {{1, Act::Down, kStart}, {2, Act::Move, {130, 130}}, {3, Act::Move, {131, 160}}},
                  {{3, Swipe::Up}}},
        SwipeCase{"LeftRightAndDown",
                  {{1, Act::Down, kStart}, {2, Act::Move, {75, 103}}, {3, Act::Up, {75, 103}},
                   {4, Act::Down, kStart}, {5, Act::Move, {125, 90}}, {6, Act::Up, {125, 90}},
                   {7, Act::Down, kStart}, {8, Act::Move, {110, 70}}},
                  {{2, Swipe::Left}, {5, Swipe::Right}, {8, Swipe::Down}}},
        SwipeCase{"TheDominantAxisWins",
                  {{1, Act::Down, kStart}, {2, Act::Move, {125, 124}}, {3, Act::Up, {125, 124}},
                   {4, Act::Down, kStart}, {5, Act::Move, {76, 125}}},
                  {{2, Swipe::Right}, {5, Swipe::Up}}},
        SwipeCase{"ACancelledTouchEndsTheGestureLikeALift",
                  {{1, Act::Down, kStart}, {2, Act::Move, {100, 130}}, {3, Act::Cancel, {}},
                   {4, Act::Down, kStart}, {5, Act::Move, {130, 100}}},
                  {{2, Swipe::Up}, {5, Swipe::Right}}},
        SwipeCase{"ASecondFingerDownResetsTheSharedStart",
                  {{1, Act::Down, kStart, 0}, {2, Act::Down, {300, 300}, 1}, {3, Act::Move, {100, 125}, 0}},
                  {{3, Swipe::Left}}},
        // Finger 1 lifts in the frame finger 0 swipes; that lift is never looked at, so the
        // swipe keeps blocking finger 0's further travel.
        SwipeCase{"TheFirstSwipeEndsTheFramesWork",
                  {{1, Act::Down, kStart, 0}, {1, Act::Down, kStart, 1}, {2, Act::Move, {100, 130}, 0},
                   {2, Act::Up, kStart, 1}, {3, Act::Move, {100, 170}, 0}, {4, Act::Move, {100, 210}, 0}},
                  {{2, Swipe::Up}}}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return info.param.name; });

}  // namespace
