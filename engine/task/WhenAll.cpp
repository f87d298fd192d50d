/*
 * Awaits the tasks in turn, holding the first exception back so the loop still reaches the later
 * ones.
 */
#include "engine/task/WhenAll.h"

namespace Engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (Task<>& task : tasks) {
        std::exception_ptr failure = co_await Detail::SettleAwaiter(task);
        if (failure && !first) first = failure;
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Engine
