#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/task/FramePool.h"

namespace Engine::Detail {

// A place on the scheduler's wait list; a stale id (old generation) refers to nothing.
struct WaitId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsSet() const { return generation != 0; }
};

// A routine's record in the routine table.
struct RoutineId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsSet() const { return generation != 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

enum class TaskStatus : std::uint8_t { Running, Succeeded, Faulted, Canceled };

class PromiseBase;

// At its end a coroutine hands control straight to its awaiter (same frame, no scheduler trip),
// or frees itself when nobody holds it.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) const noexcept {
        return OnFinalSuspend(h.promise());
    }
    void await_resume() const noexcept {}
    static std::coroutine_handle<> OnFinalSuspend(PromiseBase& promise) noexcept;
};

// State shared by every task's promise: result status, the awaiter to continue, what it is
// bound to (owners, routine), and its place on the wait list. A frame is held by one thing at a
// time, its Task object or the coroutine awaiting it; a frame nobody holds is "detached" and frees
// itself when it ends.
class PromiseBase {
public:
    PromiseBase() = default;
    // A member coroutine receives *this first: when that is an engine object, the task is bound
    // to it and never resumes once the object has been destroyed. (A free coroutine whose first
    // parameter is an object reference is bound to that object the same way.)
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) noexcept {
        if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<First>>) _owners[0] = first.GetHandle();
    }
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

    // Tasks start at once and run to their first real wait inside the call.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept;

    TaskStatus Status() const { return _status; }
    // At its final suspension or cancelled: it will never run again.
    bool IsFinished() const { return _done; }
    // False once an owner is gone or its routine has stopped: it must not resume.
    bool BindingAlive() const;

    void AddOwner(ObjectHandle owner) { _owners[1] = owner; }
    // Makes this coroutine a routine's body, and the unowned tasks it is awaiting part of it.
    void BecomeRoutine(RoutineId id) noexcept;

    // co_await of a child task: this promise takes over the child's hold until await_resume.
    void BeginAwait(PromiseBase& child) noexcept;
    void EndAwait() noexcept { _awaitedChild = nullptr; }
    // Marks the outcome observed and throws the failure (OperationCanceledException when
    // cancelled); returns normally when it succeeded.
    void RethrowIfFailed();
    // Marks the outcome observed and returns the failure, or null when it succeeded.
    std::exception_ptr TakeFailure() noexcept;

    // Wait-list bookkeeping (Scheduler).
    enum class Wake : std::uint8_t { Normal, Canceled, Failed };
    void BeginWait(WaitId id) noexcept;
    void EndWait(Wake wake, std::exception_ptr error = nullptr) noexcept;
    void ClearWait() noexcept { _wait = {}; }
    // Called by a wait's await_resume: throws when the wait was cancelled or failed.
    void FinishWait();
    void Resume() { _self.resume(); }

    // Drops one hold. A finished frame is freed (reporting a failure nobody saw); a running one goes
    // on detached and frees itself when it ends.
    static void Release(PromiseBase* promise) noexcept;
    // `promise` must never run again: it is marked cancelled and the failure travels up its chain
    // of awaiters to the first one still allowed to run, which is returned (or a no-op handle).
    static std::coroutine_handle<> CancelChain(PromiseBase* promise) noexcept;
    // Drops `promise` and every awaiter above it without resuming any of them (test reset).
    static void DropChain(PromiseBase* promise) noexcept;

protected:
    void SetSucceeded() noexcept { _status = TaskStatus::Succeeded; }
    void BindSelf(std::coroutine_handle<> self) noexcept { _self = self; }

private:
    friend struct FinalAwaiter;
    static std::coroutine_handle<> ResumeTarget(PromiseBase* awaiter) noexcept;
    static void AdoptChain(PromiseBase* from, RoutineId id, ObjectHandle routineOwner) noexcept;
    bool OnlyOwnedBy(ObjectHandle owner) const;
    void ReportIfUnobserved() noexcept;

    std::coroutine_handle<> _self;
    PromiseBase* _continuation = nullptr;  // the coroutine awaiting this one
    PromiseBase* _awaitedChild = nullptr;  // the child this one holds while awaiting it
    std::exception_ptr _exception;
    std::exception_ptr _wakeError;
    ObjectHandle _owners[2]{};  // [0] the coroutine's own object, [1] the owner named at Tasks::Run
    RoutineId _routine{};
    WaitId _wait{};
    TaskStatus _status = TaskStatus::Running;
    Wake _wake = Wake::Normal;
    bool _done = false;
    bool _held = true;  // the Task object returned by the call holds it from the start
    bool _observed = false;
    bool _routineTop = false;
};

// Releases a child frame once its result has been read, also when reading it throws.
struct ReleaseOnExit {
    PromiseBase* promise;
    ~ReleaseOnExit() { PromiseBase::Release(promise); }
};

}  // namespace Engine::Detail
