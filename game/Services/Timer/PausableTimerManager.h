#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Services/Timer/PausableTimer.h"
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::Services {

// Persistent service that advances countdowns by the frame's scaled time. The character's slip,
// protection, crouch, jump and power durations run here and stop while the game is paused.
class PausableTimerManager : public Engine::Component,
                             public Engine::InstanceSlot<PausableTimerManager, General::SingleObjectRule> {
public:
    // Single-object rule, then an empty timer list, and the object survives scene changes.
    void Initialize();

    PausableTimer AddNewTimer(std::function<void()> action, float duration);
    // The same, bound to `owner`: once the owner is destroyed the timer is dropped unfired, so a
    // countdown started by a run object never reaches into a finished run.
    PausableTimer AddNewTimer(std::function<void()> action, float duration, const Engine::Object* owner);
    // The timer never fires; removing one that already left the list does nothing.
    void RemoveTimer(const PausableTimer& timer);
    // Set / clear every listed timer's pause flag, also of timers paused by their owner.
    void PauseAllTimers();
    void ResumeAllTimers();
    // Drops every timer, paused or not; none of them fires.
    void ResetSystem();

    int TimerCount() const;

    void Update() override;

private:
    friend class PausableTimer;
    struct Record {
        std::function<void()> onTimerEnd;
        float duration = 0;
        float currentTime = 0;
        bool isPaused = false;
        bool isFinished = false;
        std::uint32_t generation = 1;
        Engine::ObjectHandle owner{};
        bool hasOwner = false;
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    Record* Find(std::uint32_t slot, std::uint32_t generation);
    const Record* Find(std::uint32_t slot, std::uint32_t generation) const;
    void Drop(std::uint32_t slot);
    void Sweep();

    bool _initialized = false;
    int _walkDepth = 0;
    std::vector<Record> _records;       // pool, indexed by slot
    std::vector<std::uint32_t> _free;   // free slots
    std::vector<Entry> _pausableTimers;  // live timers in list order
};

}  // namespace TulverminkRemaster::Services
