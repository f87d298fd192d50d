#pragma once
#include <cstdint>

namespace Engine {

// The window loop's clock arithmetic on a tick counter (SDL's performance counter): the frame
// time and how long to sleep until the next frame's deadline. Pure, so that tests drive it with a
// counter of their own.
class FramePacer {
public:
    static constexpr float MaxDeltaTime = 1.0f / 20.0f;
    static constexpr float FirstDeltaTime = 1.0f / 60.0f;

    explicit FramePacer(std::uint64_t ticksPerSecond);

    // At the start of a frame: the time since the previous frame's start, clamped to 1/20 s.
    float BeginFrame(std::uint64_t now);
    // At the end of a frame: the ticks to sleep before the next one starts. The deadlines are one
    // period of `targetFrameRate` apart; a frame that ends more than a period late starts the
    // deadlines again from now instead of catching up in a burst. An uncapped rate (-1 or 0)
    // never sleeps.
    std::uint64_t TicksToWait(std::uint64_t now, int targetFrameRate);

    std::uint64_t ticksPerSecond() const { return _ticksPerSecond; }

private:
    std::uint64_t _ticksPerSecond;
    std::uint64_t _lastStart = 0;
    std::uint64_t _deadline = 0;
    bool _started = false;
    bool _haveDeadline = false;
};

}  // namespace Engine
