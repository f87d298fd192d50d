#pragma once
#include <compare>
#include <cstdint>
#include <limits>

#include "engine/storage/DateTime.h"

namespace Engine {

// A length of time in ticks of 100 ns. The parts are taken from the integer ticks, never from a
// floating-point total, so a span of exactly one day reads as 1 day and 0 hours.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerSecond = DateTime::TicksPerSecond;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromMinutes(std::int64_t minutes) { return TimeSpan(minutes * TicksPerMinute); }
    static constexpr TimeSpan FromHours(std::int64_t hours) { return TimeSpan(hours * TicksPerHour); }
    static constexpr TimeSpan FromDays(std::int64_t days) { return TimeSpan(days * TicksPerDay); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Whole days, rounded toward zero as the parts are.
    constexpr std::int64_t Days() const { return _ticks / TicksPerDay; }
    // The hours part (-23 to 23) and the minutes part (-59 to 59); negative only for a negative span.
    constexpr std::int64_t Hours() const { return (_ticks / TicksPerHour) % 24; }
    constexpr std::int64_t Minutes() const { return (_ticks / TicksPerMinute) % 60; }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / static_cast<double>(TicksPerDay); }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // Saturates at the ends of the tick range instead of overflowing.
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(SaturatingAdd(a._ticks, b._ticks)); }

    static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
        std::int64_t out = 0;
        if (__builtin_add_overflow(a, b, &out))
            return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        return out;
    }
    static constexpr std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
        std::int64_t out = 0;
        if (__builtin_sub_overflow(a, b, &out))
            return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        return out;
    }

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    std::int64_t _ticks = 0;
};

// The span from b to a, saturated: a tick count from outside can be anything.
constexpr TimeSpan operator-(DateTime a, DateTime b) {
    return TimeSpan::FromTicks(TimeSpan::SaturatingSubtract(a.Ticks(), b.Ticks()));
}

}  // namespace Engine
