#pragma once
#include <array>
#include <exception>
#include <vector>

#include "engine/task/SettleAwaiter.h"
#include "engine/task/Task.h"

namespace Engine {

// Completes once every task has finished, in the same frame when all were already done. When any
// failed, the first failure in argument order is rethrown, and only after all have finished.
// Values are dropped; await the tasks themselves when their results matter.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    std::array<Detail::TaskBase*, sizeof...(T)> all{&tasks...};
    std::exception_ptr first;
    for (Detail::TaskBase* task : all) {
        std::exception_ptr failure = co_await Detail::SettleAwaiter(*task);
        if (failure && !first) first = failure;
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Engine
