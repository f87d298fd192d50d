#include "engine/services/CrashReporter.h"

#include "engine/core/Application.h"

namespace Engine {

namespace {

std::vector<std::string>& Reports() {
    // Never destroyed, so that a report made during shutdown still has somewhere to go.
    static auto* reports = new std::vector<std::string>();
    return *reports;
}

void ResetCrashReporter() { CrashReporter::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(&ResetCrashReporter); }
} g_hookRegistration;

}  // namespace

void CrashReporter::RecordNonFatal(std::string_view message) { Reports().emplace_back(message); }
const std::vector<std::string>& CrashReporter::NonFatalReports() { return Reports(); }
void CrashReporter::Clear() { Reports().clear(); }

}  // namespace Engine
