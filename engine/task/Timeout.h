#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"

namespace Engine {

// The failure of a wait that ran out of time.
class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Awaits `task` for at most `seconds` of unscaled time (so a time scale of 0 does not stop the
// clock): gives its result or failure when it ends in time; otherwise fails with TimeoutError in
// the frame the time is up (as WaitSecondsUnscaled counts it) and lets the task run on unheld.
template <class T>
Task<T> WithTimeoutUnscaled(Task<T> task, double seconds) {
    double elapsed = 0;
    while (!task.IsCompleted()) {
        if (elapsed >= seconds - 1e-6) {
            task.Forget();
            throw TimeoutError("timed out after " + std::to_string(static_cast<long long>(seconds)) + " s");
        }
        co_await NextFrame();
        elapsed += static_cast<double>(Time::unscaledDeltaTime());
    }
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
    } else {
        co_return co_await std::move(task);
    }
}

}  // namespace Engine
