#pragma once
#include "engine/task/SchedulerWait.h"

namespace Engine::Detail {

// WaitUntil: the predicate is tested at once (no suspension when it already holds), then once in
// every task phase from the next frame. It lives here, in the coroutine frame, so the wait list
// keeps only a function pointer and this awaiter's address. A predicate that throws fails the wait.
template <class F>
class WaitUntilAwaiter : public SchedulerWait {
public:
    WaitUntilAwaiter(F predicate, CancellationToken token)
        : SchedulerWait(WaitRequest{}, std::move(token)), _predicate(std::move(predicate)) {}
    WaitUntilAwaiter(const WaitUntilAwaiter&) = delete;
    WaitUntilAwaiter& operator=(const WaitUntilAwaiter&) = delete;

    bool await_ready() {
        if (SchedulerWait::await_ready()) return true;
        return static_cast<bool>(_predicate());
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        _request.kind = WaitKind::Until;
        _request.predicate = &Poll;
        _request.context = this;
        SchedulerWait::await_suspend(h);
    }
    void await_resume() {
        if (_canceledAtOnce) throw OperationCanceledException();
        if (_promise) _promise->FinishWait();
    }

private:
    static bool Poll(void* self) { return static_cast<bool>(static_cast<WaitUntilAwaiter*>(self)->_predicate()); }
    F _predicate;
};

}  // namespace Engine::Detail
