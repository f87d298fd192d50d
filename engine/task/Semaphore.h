#pragma once
#include <coroutine>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/task/PromiseBase.h"

namespace Engine {

// A one-slot async lock, created free. WaitAsync goes on at once (no suspension) while the slot
// is free; otherwise the caller queues, first come first served. Release hands the slot straight
// to the oldest waiter, which resumes in the next task phase, so a newcomer never overtakes it.
// A waiter whose frame is dropped (owner destroyed) passes a granted slot on. No time-out. It must
// outlive the steps that hold it; waiters still queued when it goes end with a cancellation.
class Semaphore {
public:
    class WaitAwaiter {
    public:
        explicit WaitAwaiter(Semaphore& semaphore) noexcept : _semaphore(semaphore) {}
        bool await_ready() noexcept { return _semaphore.TryTake(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            static_assert(std::is_base_of_v<Detail::PromiseBase, P>, "Semaphores are awaited from engine tasks only");
            _promise = &h.promise();
            _semaphore.Enqueue(*_promise);
        }
        // A semaphore destroyed while this waiter was queued ends the wait with a cancellation.
        void await_resume() {
            if (_promise) _promise->FinishWait();
        }

    private:
        Semaphore& _semaphore;
        Detail::PromiseBase* _promise = nullptr;
    };

    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    WaitAwaiter WaitAsync() noexcept { return WaitAwaiter(*this); }
    // Gives the slot back: to the oldest live waiter if there is one, otherwise it becomes free.
    // Releasing a free semaphore is an error and is logged.
    void Release();

    bool IsFree() const { return !_taken; }

private:
    bool TryTake() noexcept;
    void Enqueue(Detail::PromiseBase& promise);

    std::vector<Detail::WaitId> _queue;  // FIFO from _head; stale ids (dropped waiters) are skipped
    std::size_t _head = 0;
    Detail::WaitId _granted{};  // handed the slot, not yet resumed
    bool _taken = false;
};

}  // namespace Engine
