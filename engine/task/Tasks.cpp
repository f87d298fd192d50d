/*
 * Routes failures that nobody awaited to one replaceable handler, which is never null, and reads
 * the pending wait count from the scheduler.
 */
#include "engine/task/Tasks.h"

#include "engine/core/Log.h"
#include "engine/task/Scheduler.h"

namespace Engine {

namespace {
// Rethrowing is how the exception's type and message are reached. The pointer must not be null,
// which ReportUnobservedFailure checks first.
void LogFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    } catch (...) {
        Debug::LogError("A task failed with an exception that is not a std::exception");
    }
}

Tasks::FailureHandler g_handler = &LogFailure;
}  // namespace

void Tasks::SetUnobservedFailureHandler(FailureHandler handler) {
    Detail::Scheduler::EnsureInstalled();  // so that the reset puts the default back
    g_handler = handler ? handler : &LogFailure;
}

void Tasks::ReportUnobservedFailure(std::exception_ptr failure) noexcept {
    if (!failure) return;
    // An exception leaving this noexcept function would terminate the program, so a throwing
    // handler is only logged.
    try {
        g_handler(failure);
    } catch (...) {
        Debug::LogError("The unobserved task failure handler threw");
    }
}

std::size_t Tasks::PendingWaitCount() { return Detail::Scheduler::PendingCount(); }

}  // namespace Engine
