/*
 * Checks the shared random source: sequences that repeat for a seed, the bounds of integer and
 * float ranges, and scripted values that go before generated ones. The tests seed the source
 * themselves, so their samples do not depend on what ran earlier. Where sequences must match, a
 * separate RandomGenerator with the same seed is the reference and has to be drawn in step with
 * the shared source, call for call.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Random.h"

using namespace Engine;

namespace {

class RandomTest : public TestSupport::EngineTest {};

// Mixes three kinds of draw, so a comparison also covers how far each one moves the generator on.
// Draws(50) gives 150 numbers, and integers below 1000 fit a float exactly, so the cast loses
// nothing.
std::vector<float> Draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-1.0f, 1.0f));
        out.push_back(Random::Value());
    }
    return out;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws(50);
    Random::InitState(42);
    EXPECT_EQ(Draws(50), first);
    Random::InitState(43);
    EXPECT_NE(Draws(50), first);

    // A generator of its own replays the same numbers as the shared one with that seed.
    RandomGenerator own(42);
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(own.NextUInt(), Random::Generator().NextUInt());
}

TEST_F(RandomTest, IntegerRangeExcludesMax) {
    struct Case {
        int min, max;
    };
    Random::InitState(1);
    for (const Case& c : {Case{0, 3}, Case{-5, 5}, Case{10, 11}, Case{-3, -1}, Case{INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Widened before subtracting, as INT_MAX - INT_MIN is 4294967295 and would overflow an
        // int.
        const long long span = static_cast<long long>(c.max) - c.min;
        // Only small ranges can be covered by 4000 draws: [-5, 5) has a span of 10, so -5 to 4
        // must all have been seen.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span);  // every value turns up
        }
    }
    // An empty or reversed range gives min.
    const std::vector<std::pair<int, int>> empty = {{5, 5}, {7, 3}, {0, INT_MIN}};
    for (const auto& [min, max] : empty) EXPECT_EQ(Random::Range(min, max), min) << min << " " << max;
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    struct Case {
        float min, max;
    };
    Random::InitState(2);
    // The last case is reversed and must still give values from 1 to 5, unlike the integer
    // overload, which answers a reversed range with min.
    for (const Case& c : {Case{0, 1}, Case{-2.5f, 2.5f}, Case{100, 100.5f}, Case{5, 1}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        float smallest = hi, largest = lo;
        for (int i = 0; i < 4000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LT(smallest, lo + (hi - lo) * 0.01f);
        // Within one percent of each end: for -2.5 to 2.5 the draws must get below -2.45 and above
        // 2.45.
        EXPECT_GT(largest, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(RandomTest, ScriptedDrawsComeFirstAndLeaveTheSequenceAlone) {
    Random::InitState(9);
    // Drawn only where the shared source really generates, so a scripted draw that used up
    // generator state would put the two out of step.
    RandomGenerator reference(9);

    // Integers and floats wait in separate queues; Value takes from the float queue, just as the
    // float Range does.
    Random::ScriptInts({7, -2});
    Random::ScriptFloats({0.25f, 9.0f});
    // Returned as they are, even outside the asked range.
    EXPECT_EQ(Random::Range(0, 3), 7);
    EXPECT_EQ(Random::Range(0, 3), -2);
    EXPECT_EQ(Random::Range(10.0f, 20.0f), 0.25f);
    EXPECT_EQ(Random::Value(), 9.0f);
    // Then the generator, as if the scripted draws had not happened.
    EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
    EXPECT_EQ(Random::Range(0.0f, 5.0f), reference.Range(0.0f, 5.0f));

    Random::ScriptInts({1, 2});
    Random::ClearScript();
    EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));

    // Left waiting on purpose: the reset has to drop the 4 and seed the shared source with 0.
    Random::ScriptInts({4});
    Application::ResetForTests();
    RandomGenerator afterReset(0);
    EXPECT_EQ(Random::Range(0, 1000), afterReset.Range(0, 1000));
}

}  // namespace
