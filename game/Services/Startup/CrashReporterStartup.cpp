/*
 * Runs the reporter's dependency check as a task bound to the caller's object and turns on fatal
 * reporting only when the answer is Available; another status is just logged by name. Choosing the
 * recorder folder is a separate call that starts nothing.
 */
#include "Services/Startup/CrashReporterStartup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/LocalRecorder.h"
#include "engine/task/Tasks.h"

namespace TulverminkRemaster::Services {

namespace {

Engine::Task<void> CheckDependencies() {
    Engine::Task<Engine::CrashReporter::DependencyStatus> check = Engine::CrashReporter::CheckAndFixDependenciesAsync();
    const Engine::CrashReporter::DependencyStatus status = co_await std::move(check);
    if (status == Engine::CrashReporter::DependencyStatus::Available) {
        (void)Engine::CrashReporter::DefaultApp();
        // Comes after the awaited check, so exceptions before that point are not yet covered by
        // this setting.
        Engine::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
        Engine::Debug::Log("Crash reporter ready (local recorder)");
    } else {
        Engine::Debug::LogError(std::string("Crash reporter dependencies not available: ") +
                                Engine::CrashReporter::StatusName(status));
    }
}

}  // namespace

void CrashReporterStartup::Start(const Engine::Object& owner) {
    try {
        Engine::Tasks::Run(owner, CheckDependencies());
    } catch (...) {
    }
}

// Only passes the path on; `dataFolder` is joined with the subfolder here, so callers give the
// parent.
void CrashReporterStartup::UseDataFolder(const std::filesystem::path& dataFolder) {
    Engine::LocalRecorder::SetFolder(dataFolder / "telemetry");
}

}  // namespace TulverminkRemaster::Services
