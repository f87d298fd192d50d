/*
 * Keeps suspended coroutines in a table of reusable slots and resumes those whose wait is over.
 * Add fills a slot and appends its id to the order list; Tick walks that list and cancels a
 * waiter, resumes it or leaves it for a later tick. Freeing a slot changes its generation, so ids
 * still held elsewhere stop matching even after the slot is reused. All of this is plain global
 * state without locks, so calls must not overlap across threads.
 */
#include "engine/task/Scheduler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/RoutineTable.h"
#include "engine/task/Semaphore.h"
#include "engine/task/Tasks.h"

namespace Engine::Detail {

namespace {
// Absorbs rounding in the summed frame times: ten steps of 0.1 add up to 0.9999999999999999, and
// without the tolerance a 1.0 second wait would take an eleventh step.
constexpr double kSecondsTolerance = 1e-6;

struct Slot {
    PromiseBase* promise = nullptr;  // null: free
    // Starts at 1 and skips 0 on wrap-around, because 0 marks an id as unset.
    std::uint32_t generation = 1;
    WaitKind kind = WaitKind::NextFrame;
    bool granted = false;
    bool abandoned = false;
    std::int64_t startFrame = 0;
    std::uint64_t grantTick = 0;
    double elapsed = 0.0;
    double target = 0.0;
    bool (*predicate)(void*) = nullptr;
    void* context = nullptr;
    Semaphore* semaphore = nullptr;
    CancellationToken token;
};

std::vector<Slot> g_slots;
std::vector<std::uint32_t> g_free;
std::vector<WaitId> g_order;  // registration order; stale ids are compacted out after each tick
std::uint64_t g_tickSerial = 0;
std::size_t g_pending = 0;
bool g_installed = false;
bool g_resetting = false;

bool IsLive(WaitId id) {
    return id.IsSet() && id.index < g_slots.size() && g_slots[id.index].generation == id.generation &&
           g_slots[id.index].promise != nullptr;
}

// The slot must be in use, or g_pending would be counted down twice. The id stays in g_order until
// the tick compacts it; IsLive rejects it meanwhile.
void FreeSlot(std::uint32_t index) noexcept {
    Slot& s = g_slots[index];
    s.promise = nullptr;
    s.token = CancellationToken();
    s.semaphore = nullptr;
    s.predicate = nullptr;
    s.context = nullptr;
    if (++s.generation == 0) s.generation = 1;
    g_free.push_back(index);  // capacity kept at the slot count: never allocates
    --g_pending;
}

// Takes the coroutine off the list and resumes it with the given outcome.
void Wake(std::uint32_t index, PromiseBase::Wake wake, std::exception_ptr error = nullptr) {
    // The promise is read out and the slot freed before resuming, because the resumed code may
    // begin another wait at once, which can reuse this slot or reallocate g_slots.
    PromiseBase* p = g_slots[index].promise;
    FreeSlot(index);
    p->EndWait(wake, std::move(error));
    p->Resume();
}

// The coroutine's owner or routine is gone: it never runs again; its awaiter hears of it.
void CancelDead(WaitId id) {
    // Read before Drop, which clears the slot. Drop is used rather than FreeSlot so that a
    // semaphore slot already granted to this waiter moves on.
    PromiseBase* p = g_slots[id.index].promise;
    Scheduler::Drop(id);
    p->ClearWait();
    PromiseBase::CancelChain(p).resume();
}
}  // namespace

void Scheduler::EnsureInstalled() {
    if (g_installed) return;
    g_installed = true;
    g_slots.reserve(256);
    g_free.reserve(256);
    g_order.reserve(256);
    Application::AddPhaseHook(FramePhase::Tasks, &Scheduler::Tick);
    Application::AddResetHook(ResetStage::Tasks, &Scheduler::Reset);
}

WaitId Scheduler::Add(PromiseBase& promise, const WaitRequest& request) {
    EnsureInstalled();
    // Everything that can throw happens before the slot is filled, so a failed registration
    // leaves nothing that points at the coroutine.
    if (g_order.size() == g_order.capacity()) g_order.reserve(g_order.capacity() * 2);
    std::uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        if (g_slots.size() == g_slots.capacity()) {
            // g_free grows along with g_slots, so that FreeSlot, which is noexcept, can push any
            // index without allocating.
            g_free.reserve(g_slots.capacity() * 2);
            g_slots.reserve(g_slots.capacity() * 2);
        }
        index = static_cast<std::uint32_t>(g_slots.size());
        g_slots.emplace_back();
    }
    Slot& s = g_slots[index];
    s.promise = &promise;
    s.kind = request.kind;
    s.granted = false;
    s.abandoned = false;
    s.startFrame = Time::frameCount();
    s.grantTick = 0;
    s.elapsed = 0.0;
    s.target = request.seconds;
    s.predicate = request.predicate;
    s.context = request.context;
    s.semaphore = request.semaphore;
    s.token = request.token ? *request.token : CancellationToken();
    ++g_pending;
    const WaitId id{index, s.generation};
    g_order.push_back(id);
    promise.BeginWait(id);
    return id;
}

void Scheduler::Drop(WaitId id) noexcept {
    if (!IsLive(id)) return;
    const Slot& s = g_slots[id.index];
    // Worked out before FreeSlot clears the fields, and released after it, so the semaphore finds
    // this waiter already gone. During a reset nothing is passed on.
    Semaphore* passOn = (s.kind == WaitKind::Semaphore && s.granted && !g_resetting) ? s.semaphore : nullptr;
    FreeSlot(id.index);
    if (passOn) passOn->Release();
}

bool Scheduler::Grant(WaitId id) noexcept {
    if (!IsLive(id)) return false;
    Slot& s = g_slots[id.index];
    if (s.kind != WaitKind::Semaphore || s.granted || s.abandoned) return false;
    s.granted = true;
    s.grantTick = g_tickSerial;
    return true;
}

void Scheduler::Abandon(WaitId id) noexcept {
    if (!IsLive(id)) return;
    Slot& s = g_slots[id.index];
    // A waiter already granted still resumes normally, but with the pointer cleared Drop will not
    // call Release on a destroyed semaphore. One not yet granted is cancelled by the next tick
    // that reaches it.
    s.semaphore = nullptr;
    if (!s.granted) s.abandoned = true;
}

std::size_t Scheduler::PendingCount() { return g_pending; }

bool Scheduler::Resetting() { return g_resetting; }

void Scheduler::Tick() {
    ++g_tickSerial;
    const std::int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Waits added while resuming go after `count` and are looked at from the next frame.
    const std::size_t count = g_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, since resumed code may add waits and reallocate g_order.
        const WaitId id = g_order[i];
        if (!IsLive(id)) continue;
        Slot& s = g_slots[id.index];
        // Checked ahead of the token and of being due, so a coroutine whose owner is gone does not
        // run again even if its wait has just ended.
        if (!s.promise->BindingAlive()) {
            CancelDead(id);
            continue;
        }
        if (s.abandoned || s.token.IsCancellationRequested()) {
            Wake(id.index, PromiseBase::Wake::Canceled);
            continue;
        }
        const bool counting = frame > s.startFrame;
        bool due = false;
        switch (s.kind) {
            case WaitKind::NextFrame:
                due = counting;
                break;
            case WaitKind::Seconds:
            case WaitKind::UnscaledSeconds:
                if (counting) {
                    // A 0.05 second wait begun in frame 10 with steps of 0.02 reaches 0.02 in
                    // frame 11, 0.04 in frame 12 and 0.06 in frame 13, where it is due.
                    s.elapsed += s.kind == WaitKind::Seconds ? scaled : unscaled;
                    due = s.elapsed >= s.target - kSecondsTolerance;
                }
                break;
            case WaitKind::Until:
                if (counting) {
                    try {
                        // The predicate may begin waits and move g_slots, so `s` must not be used
                        // after this call.
                        due = s.predicate(s.context);
                    } catch (...) {
                        // The predicate may have changed the list; the slot is looked up again.
                        if (IsLive(id)) Wake(id.index, PromiseBase::Wake::Failed, std::current_exception());
                        continue;
                    }
                    if (!IsLive(id)) continue;
                }
                break;
            case WaitKind::Semaphore:
                // A grant made during tick 7 stores 7 and is due in tick 8, even when the waiter
                // comes later in the list that tick 7 is still walking.
                due = s.granted && g_tickSerial > s.grantTick;
                break;
        }
        if (due) Wake(id.index, PromiseBase::Wake::Normal);
    }
    // Compacted after the loop, as erasing inside it would shift the entries that `i` and `count`
    // refer to.
    std::erase_if(g_order, [](const WaitId& id) { return !IsLive(id); });
}

void Scheduler::Reset() {
    g_resetting = true;
    // Dropping frames runs destructors of their locals, which may start more work: repeat.
    for (int round = 0; round < 8 && g_pending > 0; ++round)
        for (std::uint32_t i = 0; i < g_slots.size(); ++i) {
            PromiseBase* p = g_slots[i].promise;
            if (!p) continue;
            // Freed before the frames are dropped, so destructors that begin new waits can reuse
            // the slot; g_pending then stays above zero and another round follows, up to eight.
            FreeSlot(i);
            p->ClearWait();
            PromiseBase::DropChain(p);
        }
    g_order.clear();
    g_tickSerial = 0;
    RoutineTable::Reset();
    g_resetting = false;
    Tasks::SetUnobservedFailureHandler(nullptr);
}

}  // namespace Engine::Detail
