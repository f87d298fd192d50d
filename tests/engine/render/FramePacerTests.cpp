#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/render/FramePacer.h"

using namespace Engine;

namespace {

constexpr std::uint64_t kFreq = 1'000'000;  // a microsecond counter

// Runs the window loop's timing against a fake counter: each frame works `workUs(frame)`, then
// sleeps what the pacer asks, rounded up to whole milliseconds as SDL_Delay does.
struct Timeline {
    std::vector<std::uint64_t> starts;
    std::vector<float> dts;
};
template <class Work>
Timeline Simulate(int frames, int fps, Work workUs) {
    FramePacer pacer(kFreq);
    std::uint64_t now = 5'000'000;
    Timeline run;
    for (int i = 0; i < frames; ++i) {
        run.starts.push_back(now);
        run.dts.push_back(pacer.BeginFrame(now));
        now += workUs(i);
        const std::uint64_t wait = pacer.TicksToWait(now, fps);
        now += (wait + 999) / 1000 * 1000;
    }
    return run;
}

int MaxFramesInAnySecond(const std::vector<std::uint64_t>& starts) {
    int best = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        while (starts[i] - starts[j] >= kFreq) ++j;
        best = std::max(best, static_cast<int>(i - j + 1));
    }
    return best;
}

TEST(FramePacerTest, SixtyFramesASecondNeverMoreThanSixtyOneInAnySecond) {
    struct Case {
        const char* name;
        std::uint64_t (*work)(int);
    };
    const Case cases[] = {
        {"light frames", [](int) -> std::uint64_t { return 2'000; }},
        {"frames near the period", [](int) -> std::uint64_t { return 16'000; }},
        {"every fifth frame a little late", [](int i) -> std::uint64_t { return i % 5 == 0 ? 25'000 : 3'000; }},
        {"one long stall", [](int i) -> std::uint64_t { return i == 100 ? 400'000 : 3'000; }},
    };
    for (const Case& c : cases) {
        const Timeline run = Simulate(600, 60, c.work);
        EXPECT_LE(MaxFramesInAnySecond(run.starts), 61) << c.name;
        for (float dt : run.dts) EXPECT_LE(dt, FramePacer::MaxDeltaTime) << c.name;
        // Over the whole run the rate holds, within a frame or two lost to the stall.
        const double seconds = static_cast<double>(run.starts.back() - run.starts.front()) / kFreq;
        EXPECT_GT(599 / seconds, c.work(100) > 100'000 ? 55.0 : 59.0) << c.name;
    }
}

TEST(FramePacerTest, AFrameMoreThanAPeriodLateRestartsTheDeadlinesInsteadOfABurst) {
    const Timeline run = Simulate(200, 60, [](int i) -> std::uint64_t { return i == 50 ? 300'000 : 1'000; });
    // After the stall the frames come at the normal spacing, not back to back.
    for (std::size_t i = 52; i < 60; ++i) EXPECT_GE(run.starts[i + 1] - run.starts[i], 16'000u) << i;
    EXPECT_FLOAT_EQ(run.dts[51], FramePacer::MaxDeltaTime);
    EXPECT_NEAR(run.dts[60], 1.0f / 60.0f, 0.0015f);
}

TEST(FramePacerTest, UncappedNeverSleepsAndTheFirstFrameHasAFixedStep) {
    FramePacer pacer(kFreq);
    EXPECT_FLOAT_EQ(pacer.BeginFrame(123), FramePacer::FirstDeltaTime);
    EXPECT_EQ(pacer.TicksToWait(1'123, -1), 0u);
    EXPECT_NEAR(pacer.BeginFrame(11'123), 0.011f, 1e-6f);
    EXPECT_EQ(pacer.TicksToWait(12'123, 0), 0u);
    // A long absence (minimised) gives the clamp, not the absence.
    EXPECT_FLOAT_EQ(pacer.BeginFrame(900'000'000), FramePacer::MaxDeltaTime);
}

}  // namespace
