/*
 * Builds the awaiters for frame and time waits. Nothing is registered here: time counts from the
 * co_await that suspends, not from the call.
 */
#include "engine/task/Waits.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {
Detail::SchedulerWait SecondsWait(Detail::WaitKind kind, double seconds, CancellationToken token) {
    // NaN must be caught first: it would pass the negative check below, and no elapsed time
    // compares as reaching it. Negative times become 0, so -2 ends in the next frame.
    if (std::isnan(seconds)) {
        Debug::LogError("WaitSeconds was given a time that is not a number; waiting one frame");
        seconds = 0.0;
    }
    Detail::WaitRequest request;
    request.kind = kind;
    request.seconds = seconds < 0.0 ? 0.0 : seconds;
    return Detail::SchedulerWait(request, std::move(token));
}
}  // namespace

Detail::SchedulerWait NextFrame(CancellationToken token) {
    return Detail::SchedulerWait(Detail::WaitRequest{}, std::move(token));
}

Detail::SchedulerWait WaitSeconds(double seconds, CancellationToken token) {
    return SecondsWait(Detail::WaitKind::Seconds, seconds, std::move(token));
}

Detail::SchedulerWait WaitSecondsUnscaled(double seconds, CancellationToken token) {
    return SecondsWait(Detail::WaitKind::UnscaledSeconds, seconds, std::move(token));
}

}  // namespace Engine
