#pragma once
#include <coroutine>
#include <type_traits>

#include "engine/task/CancellationToken.h"
#include "engine/task/OperationCanceledException.h"
#include "engine/task/Scheduler.h"

namespace Engine::Detail {

// Awaiter of the scheduler's waits (NextFrame, WaitSeconds, WaitSecondsUnscaled). A token that
// is already cancelled ends the wait at once, without suspending.
class SchedulerWait {
public:
    SchedulerWait(WaitRequest request, CancellationToken token) noexcept
        : _request(request), _token(std::move(token)) {}

    bool await_ready() noexcept {
        _canceledAtOnce = _token.IsCancellationRequested();
        return _canceledAtOnce;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        static_assert(std::is_base_of_v<PromiseBase, P>, "Engine waits are awaited from engine tasks only");
        _promise = &h.promise();
        _request.token = &_token;
        Scheduler::Add(*_promise, _request);
    }
    void await_resume() {
        if (_canceledAtOnce) throw OperationCanceledException();
        _promise->FinishWait();
    }

protected:
    WaitRequest _request;
    CancellationToken _token;
    PromiseBase* _promise = nullptr;
    bool _canceledAtOnce = false;
};

}  // namespace Engine::Detail
