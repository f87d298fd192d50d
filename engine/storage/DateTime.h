#pragma once
#include <compare>
#include <cstdint>

namespace Engine {

// A point in time as a tick count: 100 ns units since 0001-01-01 00:00:00. Stored records carry
// the bare count. Everything stays in ticks: nanoseconds since year 1 do not fit in 64 bits.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks between 0001-01-01 and 1970-01-01: ticks = Unix time in 100 ns units + this.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
    // 0001-01-01 00:00:00, the point whose tick count is 0.
    static constexpr DateTime MinValue() { return DateTime(0); }
    // Now in UTC, read through the engine's injectable clock.
    static DateTime UtcNow();

    constexpr std::int64_t Ticks() const { return _ticks; }

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : _ticks(ticks) {}
    std::int64_t _ticks = 0;
};

}  // namespace Engine
