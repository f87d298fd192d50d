#pragma once
#include <type_traits>
#include <utility>

#include "engine/task/CancellationToken.h"
#include "engine/task/SchedulerWait.h"
#include "engine/task/WaitUntilAwaiter.h"

namespace Engine {

// The waits of a task; all of them resume in the Tasks phase of Application::RunFrame, and a
// wait begun in frame F (in any phase) is looked at from frame F+1 on. Each takes an optional
// token: cancelling it ends the wait with OperationCanceledException in the next task phase.

// Resumes in the next frame's task phase; "wait N frames" is N of these.
Detail::SchedulerWait NextFrame(CancellationToken token = {});

// Counts scaled time (Time::deltaTime) from the frame after the start, summed in double; over when
// the sum reaches seconds - 1e-6. So N/60 s begun in frame F ends in frame F+N at 60 fps, 0 s ends
// in the next frame, and a time scale of 0 freezes it.
Detail::SchedulerWait WaitSeconds(double seconds, CancellationToken token = {});
// The same on Time::unscaledDeltaTime: runs on at a time scale of 0.
Detail::SchedulerWait WaitSecondsUnscaled(double seconds, CancellationToken token = {});

// Goes on once predicate() is true: tested at once, then once per task phase.
template <class F>
Detail::WaitUntilAwaiter<std::decay_t<F>> WaitUntil(F&& predicate, CancellationToken token = {}) {
    return Detail::WaitUntilAwaiter<std::decay_t<F>>(std::forward<F>(predicate), std::move(token));
}

}  // namespace Engine
