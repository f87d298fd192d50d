#pragma once
#include <cstdint>

namespace Engine {

// Wall-clock source, in 100 ns ticks since 0001-01-01 00:00:00. Injectable so that tests can
// move "now" by hand.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::int64_t UtcNowTicks() const = 0;
    virtual std::int64_t LocalNowTicks() const = 0;
};

class SystemClock : public IClock {
public:
    std::int64_t UtcNowTicks() const override;
    std::int64_t LocalNowTicks() const override;
};

// A clock that only moves when told to.
class ManualClock : public IClock {
public:
    explicit ManualClock(std::int64_t utcTicks = 0, std::int64_t localOffsetTicks = 0)
        : _utc(utcTicks), _offset(localOffsetTicks) {}
    std::int64_t UtcNowTicks() const override { return _utc; }
    std::int64_t LocalNowTicks() const override { return _utc + _offset; }
    void SetUtcTicks(std::int64_t t) { _utc = t; }
    void AdvanceSeconds(double s) { _utc += static_cast<std::int64_t>(s * 1e7); }

private:
    std::int64_t _utc;
    std::int64_t _offset;
};

// Frame time. Application::RunFrame is the only thing that advances it.
class Time {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // Ticks between 0001-01-01 and the Unix epoch.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static double time() { return _time; }
    static double unscaledTime() { return _unscaledTime; }
    static std::int64_t frameCount() { return _frameCount; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    static void SetClock(IClock* clock);  // nullptr restores the system clock
    static const IClock& Clock();
    static std::int64_t UtcNowTicks() { return Clock().UtcNowTicks(); }
    static std::int64_t LocalNowTicks() { return Clock().LocalNowTicks(); }

    // Called by Application at the start of a frame.
    static void BeginFrame(float dt);
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline std::int64_t _frameCount = 0;
    static inline float _timeScale = 1.0f;
};

}  // namespace Engine
