#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"

namespace TulverminkRemaster::Services {

class PausableTimerManager;

// A countdown owned by the timer manager. This is a handle: copies refer to the same timer, and
// once the timer has left the manager (fired, removed or dropped by a reset) every operation does
// nothing and IsFinished reads true.
class PausableTimer {
public:
    PausableTimer() = default;

    void Pause();
    void Resume();
    // Adds time unless paused; fires the callback (when present) once the duration is reached,
    // then counts as finished.
    void AddTime(float time);

    bool IsPaused() const;
    bool IsFinished() const;
    // True while the timer is in the manager's list.
    bool IsValid() const;
    float CurrentTime() const;
    float Duration() const;

    bool operator==(const PausableTimer& o) const { return _slot == o._slot && _generation == o._generation; }

private:
    friend class PausableTimerManager;
    PausableTimer(Engine::Ref<PausableTimerManager> manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}

    Engine::Ref<PausableTimerManager> _manager;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace TulverminkRemaster::Services
