#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/task/PromiseBase.h"

namespace Engine {
class CancellationToken;
class Semaphore;
}  // namespace Engine

namespace Engine::Detail {

enum class WaitKind : std::uint8_t { NextFrame, Seconds, UnscaledSeconds, Until, Semaphore };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    const CancellationToken* token = nullptr;
    bool (*predicate)(void*) = nullptr;  // Until: polled with `context` (the awaiter in the frame)
    void* context = nullptr;
    Semaphore* semaphore = nullptr;
};

// The wait list, resumed once per frame in the Tasks phase, in the order the waits began. A wait
// begun in frame F is first due in frame F+1. Slots and the order list are reused, so a warm run's
// waits do not allocate.
class Scheduler {
public:
    // Puts a suspended coroutine on the list.
    static WaitId Add(PromiseBase& promise, const WaitRequest& request);
    // The waiting frame is going away; a semaphore slot it was granted passes to the next waiter.
    static void Drop(WaitId id) noexcept;
    // A semaphore hands its slot to this waiter, which resumes in the next task phase. False when
    // the waiter is gone.
    static bool Grant(WaitId id) noexcept;
    // The semaphore behind this wait is gone: a queued waiter ends with a cancellation.
    static void Abandon(WaitId id) noexcept;

    static std::size_t PendingCount();
    // True while the test reset drops every coroutine; failures found then are not reported.
    static bool Resetting();
    // Hooks the tick into Application's Tasks phase and the reset hook, once.
    static void EnsureInstalled();

private:
    static void Tick();
    static void Reset();
};

}  // namespace Engine::Detail
