/*
 * Supplies wall-clock ticks from a replaceable clock and keeps the frame times, which move only in
 * BeginFrame; Reset restores both to their starting state.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

namespace Engine {

namespace {
SystemClock g_systemClock;
IClock* g_clock = &g_systemClock;
}  // namespace

std::int64_t SystemClock::UtcNowTicks() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now);
    return Time::UnixEpochTicks + ticks.count();
}

std::int64_t SystemClock::LocalNowTicks() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff is in seconds east of UTC, so a zone two hours ahead adds 7200 * 10,000,000 ticks.
    localtime_r(&t, &local);
    return UtcNowTicks() + static_cast<std::int64_t>(local.tm_gmtoff) * Time::TicksPerSecond;
}

void Time::SetClock(IClock* clock) { g_clock = clock ? clock : &g_systemClock; }
const IClock& Time::Clock() { return *g_clock; }

void Time::BeginFrame(float dt) {
    // Written as a negation so that NaN becomes 0 too, as negative steps do; it would otherwise
    // stick in the running sums.
    if (!(dt > 0.0f)) dt = 0.0f;
    _unscaledDeltaTime = dt;
    _deltaTime = dt * _timeScale;
    _time += _deltaTime;
    _unscaledTime += dt;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0.0f;
    _time = _unscaledTime = 0.0;
    _frameCount = 0;
    _timeScale = 1.0f;
    g_clock = &g_systemClock;
}

}  // namespace Engine
