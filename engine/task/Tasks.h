#pragma once
#include <exception>

#include "engine/core/Object.h"
#include "engine/task/Task.h"

namespace Engine {

// Starts that nobody awaits, and what happens to their failures.
class Tasks {
public:
    using FailureHandler = void (*)(std::exception_ptr failure);

    // Lets `task` run on without a holder, bound to `owner`: once the owner has been destroyed the
    // task never resumes (its frame is dropped without running more of its code).
    template <class T>
    static void Run(const Object& owner, Task<T> task) {
        if (Detail::PromiseBase* p = task.Take()) {
            p->AddOwner(owner.GetHandle());
            Detail::PromiseBase::Release(p);
        }
    }

    // Receives failures of tasks that nobody awaited (a cancellation is never one). The default
    // logs the exception's message at error level; nullptr restores it. Reset between tests.
    static void SetUnobservedFailureHandler(FailureHandler handler);
    static void ReportUnobservedFailure(std::exception_ptr failure) noexcept;

    // Coroutines waiting on the scheduler (NextFrame, WaitSeconds, WaitUntil, semaphores).
    static std::size_t PendingWaitCount();
};

}  // namespace Engine
