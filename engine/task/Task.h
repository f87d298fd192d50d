#pragma once
#include <coroutine>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/task/PromiseBase.h"

namespace Engine {

template <class T = void>
class Task;
class Tasks;
class Routines;

namespace Detail {

template <class T>
class Promise;
class SettleAwaiter;

// The untyped half of Task<T>: holding the frame, status queries, letting go.
class TaskBase {
public:
    TaskBase(TaskBase&& other) noexcept : _promise(std::exchange(other._promise, nullptr)) {}
    TaskBase& operator=(TaskBase&& other) noexcept {
        if (this != &other) {
            Forget();
            _promise = std::exchange(other._promise, nullptr);
        }
        return *this;
    }
    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;
    // Dropping a task that is still running lets it go on; a failure it ends with is then reported
    // as unobserved.
    ~TaskBase() { Forget(); }

    // False for a default, moved-from or already awaited task.
    bool IsValid() const { return _promise != nullptr; }
    bool IsCompleted() const { return _promise && _promise->IsFinished(); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && _promise->Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return IsCompleted() && _promise->Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return IsCompleted() && _promise->Status() == TaskStatus::Canceled; }

    // Fire-and-forget: the task keeps running without a holder; a failure goes to the unobserved
    // failure handler (Tasks::SetUnobservedFailureHandler).
    void Forget() noexcept {
        if (PromiseBase* p = std::exchange(_promise, nullptr)) PromiseBase::Release(p);
    }

protected:
    TaskBase() = default;
    explicit TaskBase(PromiseBase* promise) : _promise(promise) {}
    PromiseBase* Take() noexcept { return std::exchange(_promise, nullptr); }

    PromiseBase* _promise = nullptr;

private:
    friend class Engine::Tasks;
    friend class Engine::Routines;
    friend class SettleAwaiter;
};

// co_await of a Task: no suspension when it has finished; otherwise the awaiting coroutine is
// resumed by the child's end, inline, in the same frame.
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(PromiseBase* child) noexcept : _child(child) {}

    bool await_ready() const {
        if (!_child) throw std::logic_error("Awaited an empty task (moved from or already awaited)");
        return _child->IsFinished();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        static_assert(std::is_base_of_v<PromiseBase, P>, "Tasks are awaited from engine tasks only");
        _parent = &h.promise();
        _parent->BeginAwait(*_child);
    }
    T await_resume() {
        if (_parent) _parent->EndAwait();
        ReleaseOnExit release{_child};
        _child->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<Promise<T>*>(_child)->TakeValue();
    }

private:
    PromiseBase* _child;
    PromiseBase* _parent = nullptr;
};

template <class T>
class Promise final : public PromiseBase {
public:
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; return a pointer or a Ref");
    using PromiseBase::PromiseBase;

    Task<T> get_return_object() noexcept;
    template <class U = T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
        SetSucceeded();
    }
    T TakeValue() { return std::move(*_value); }

private:
    std::optional<T> _value;
};

template <>
class Promise<void> final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;

    Task<void> get_return_object() noexcept;
    void return_void() noexcept { SetSucceeded(); }
};

}  // namespace Detail

// A coroutine that starts at once and runs inside the call up to its first real wait. Awaiting
// it gives its value or rethrows its failure; a task is awaited once. A member coroutine of a
// component is bound to it (see PromiseBase). A lambda's captures live in the closure, not in the
// frame, so a lambda coroutine should take what it needs as parameters. See Waits.h for the
// waits, Tasks.h for starts nobody awaits and Routines.h for routines on components.
template <class T>
class [[nodiscard]] Task : public Detail::TaskBase {
public:
    using promise_type = Detail::Promise<T>;

    Task() = default;

    // The outcome of a finished task, for code outside coroutines: the value (moved out, so read
    // it once), or the failure rethrown.
    T Result() {
        if (!_promise) throw std::logic_error("Result of an empty task");
        if (!_promise->IsFinished()) throw std::logic_error("Result of a task that has not finished");
        _promise->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<Detail::Promise<T>*>(_promise)->TakeValue();
    }

    Detail::TaskAwaiter<T> operator co_await() noexcept { return Detail::TaskAwaiter<T>(Take()); }

private:
    friend class Detail::Promise<T>;
    explicit Task(Detail::PromiseBase* promise) : TaskBase(promise) {}
};

namespace Detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    BindSelf(std::coroutine_handle<Promise>::from_promise(*this));
    return Task<T>(this);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    BindSelf(std::coroutine_handle<Promise>::from_promise(*this));
    return Task<void>(this);
}
}  // namespace Detail

}  // namespace Engine
