/*
 * Checks how a time span splits into days, hours and minutes, and that tick arithmetic stops at
 * the 64-bit limits instead of wrapping.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/TimeSpan.h"

using namespace Engine;

namespace {

TEST(TimeSpanTest, PartsComeFromWholeTicks) {
    struct Row {
        TimeSpan span;
        std::int64_t days, hours, minutes;
    };
    // Hours and minutes are what remains after the larger parts, so one tick under a day reads 0,
    // 23, 59. Parts truncate towards zero: minus 30 minutes gives 0, 0, -30, not minus one day
    // plus 23 hours 30.
    const std::vector<Row> rows = {
        {TimeSpan::FromDays(1) + TimeSpan::FromMinutes(30), 1, 0, 30},
        {TimeSpan::FromHours(3), 0, 3, 0},
        {TimeSpan::FromMinutes(45), 0, 0, 45},
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), 2, 5, 0},
        {TimeSpan::FromTicks(TimeSpan::TicksPerDay - 1), 0, 23, 59},
        {TimeSpan::FromMinutes(-30), 0, 0, -30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.span.Ticks());
        EXPECT_EQ(row.span.Days(), row.days);
        EXPECT_EQ(row.span.Hours(), row.hours);
        EXPECT_EQ(row.span.Minutes(), row.minutes);
    }
}

TEST(TimeSpanTest, DifferencesOfExtremeDatesSaturate) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // max - (-5) would be max + 5, past the range, so the result stays at max.
    EXPECT_EQ((DateTime::FromTicks(max) - DateTime::FromTicks(-5)).Ticks(), max);
    EXPECT_EQ((DateTime::FromTicks(min) - DateTime::FromTicks(5)).Ticks(), min);
    EXPECT_EQ((DateTime::FromTicks(100) - DateTime::FromTicks(40)).Ticks(), 60);
    EXPECT_EQ((TimeSpan::FromTicks(max) + TimeSpan::FromTicks(1)).Ticks(), max);
    EXPECT_EQ((TimeSpan::FromTicks(min) + TimeSpan::FromTicks(-1)).Ticks(), min);
}

}  // namespace
