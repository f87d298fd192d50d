/*
 * Turns raw tick counts into a frame's delta time and a sleep length. BeginFrame records the
 * frame's start and TicksToWait seeds its first deadline from it, so BeginFrame must run first in
 * a frame.
 */
#include "engine/render/FramePacer.h"

#include <algorithm>

namespace Engine {

FramePacer::FramePacer(std::uint64_t ticksPerSecond) : _ticksPerSecond(std::max<std::uint64_t>(1, ticksPerSecond)) {}

float FramePacer::BeginFrame(std::uint64_t now) {
    float dt = FirstDeltaTime;
    if (_started) {
        // A counter that steps back gives 0 instead of wrapping to a huge unsigned difference.
        const std::uint64_t ticks = now > _lastStart ? now - _lastStart : 0;
        dt = std::min(MaxDeltaTime, static_cast<float>(static_cast<double>(ticks) / static_cast<double>(_ticksPerSecond)));
    }
    _started = true;
    _lastStart = now;
    return dt;
}

std::uint64_t FramePacer::TicksToWait(std::uint64_t now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        _haveDeadline = false;
        return 0;
    }
    const std::uint64_t period = std::max<std::uint64_t>(1, _ticksPerSecond / static_cast<std::uint64_t>(targetFrameRate));
    // The first deadline counts from the frame that just ran.
    if (!_haveDeadline) {
        _deadline = _lastStart;
        _haveDeadline = true;
    }
    _deadline += period;
    if (now <= _deadline) return _deadline - now;
    // With period 10 and deadline 100, now = 105 keeps the grid (next 110), while now = 115
    // restarts it (next 125).
    if (now - _deadline > period) _deadline = now;
    return 0;
}

}  // namespace Engine
