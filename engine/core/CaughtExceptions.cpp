/*
 * Passes caught exceptions to a single process-wide listener, which the Core reset stage clears.
 */
#include "engine/core/CaughtExceptions.h"

#include "engine/core/Application.h"

namespace Engine {

namespace {
CaughtExceptions::Listener g_listener = nullptr;
void ResetListener() { g_listener = nullptr; }
}  // namespace

void CaughtExceptions::SetListener(Listener listener) {
    // Initialised once, so later calls skip adding the hook.
    static const bool registered = (Application::AddResetHook(ResetStage::Core, &ResetListener), true);
    (void)registered;
    g_listener = listener;
}

void CaughtExceptions::Report(std::exception_ptr caught) noexcept {
    if (!g_listener || !caught) return;
    // Report is noexcept, so an exception leaving the listener would otherwise terminate the
    // program.
    try {
        g_listener(caught);
    } catch (...) {
    }
}

}  // namespace Engine
