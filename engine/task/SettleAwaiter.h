#pragma once
#include <coroutine>
#include <exception>
#include <stdexcept>
#include <type_traits>

#include "engine/task/Task.h"

namespace Engine::Detail {

// Awaits a task of any type without throwing: gives back its failure (null on success) and
// drops its value. WhenAll is built on it.
class SettleAwaiter {
public:
    explicit SettleAwaiter(TaskBase& task) noexcept : _task(task) {}

    bool await_ready() {
        _child = _task.Take();
        if (!_child) throw std::logic_error("Awaited an empty task (moved from or already awaited)");
        return _child->IsFinished();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        static_assert(std::is_base_of_v<PromiseBase, P>, "Tasks are awaited from engine tasks only");
        _parent = &h.promise();
        _parent->BeginAwait(*_child);
    }
    std::exception_ptr await_resume() noexcept {
        if (_parent) _parent->EndAwait();
        ReleaseOnExit release{_child};
        return _child->TakeFailure();
    }

private:
    TaskBase& _task;
    PromiseBase* _child = nullptr;
    PromiseBase* _parent = nullptr;
};

}  // namespace Engine::Detail
