/*
 * Compares DateTime::UtcNow with known tick counts, first under a ManualClock set to chosen
 * instants and then under the real system clock. Ticks are counted from 0001-01-01 at ten million
 * per second, so Unix seconds have to be scaled and shifted by UnixEpochTicks before they can be
 * compared.
 */
#include <cstdint>
#include <ctime>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Time.h"
#include "engine/storage/DateTime.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

using DateTimeTest = EngineTest;

TEST_F(DateTimeTest, UtcNowReadsTheInjectedClockInTicksSinceYearOne) {
    struct Case {
        const char* what;
        std::int64_t unixSeconds;
        std::int64_t ticks;  // the same instant counted from 0001-01-01
    };
    const std::vector<Case> cases = {
        {"the Unix epoch", 0, 621'355'968'000'000'000LL},
        {"2024-01-01", 1'704'067'200LL, 638'396'640'000'000'000LL},
        // Past 2262, where nanoseconds since 1970 no longer fit in 64 bits.
        {"9999-12-31 23:59:59", 253'402'300'799LL, 3'155'378'975'990'000'000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For 2024-01-01, 1,704,067,200 seconds times 10,000,000 is 17,040,672,000,000,000, which
        // added to the epoch's 621,355,968,000,000,000 gives the expected 638,396,640,000,000,000.
        ManualClock clock(DateTime::UnixEpochTicks + c.unixSeconds * DateTime::TicksPerSecond);
        Time::SetClock(&clock);
        EXPECT_EQ(DateTime::UtcNow().Ticks(), c.ticks);
        EXPECT_EQ(DateTime::UtcNow(), DateTime::FromTicks(c.ticks));
        // The clock is a local of this loop pass, so Time must let go of its pointer before the
        // pass ends.
        Time::SetClock(nullptr);
    }
    EXPECT_LT(DateTime::MinValue(), DateTime::FromTicks(1));
    EXPECT_EQ(DateTime().Ticks(), 0);
}

TEST_F(DateTimeTest, TheSystemClockCountsFromYearOne) {
    Time::SetClock(nullptr);
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t ticks = DateTime::UtcNow().Ticks();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t seconds = (ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    // One second of slack on both sides allows for rounding and for the two clocks ticking over at
    // slightly different moments.
    EXPECT_GE(seconds, before - 1);
    EXPECT_LE(seconds, after + 1);
}

}  // namespace
