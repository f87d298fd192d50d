#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"

namespace Engine {

// The crash reporter, as a local recorder: reports are kept in memory in the order sent and
// written to crash-reports.jsonl under the recorder folder (LocalRecorder). Reports name our own
// errors only. Cleared by Application::ResetForTests.
class CrashReporter {
public:
    enum class DependencyStatus {
        Available = 0,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };

    struct Report {
        std::string message;
        std::string type;  // the exception's type; empty for a report made from a message
        bool fatal = false;
    };

    struct App {
        std::string name;
    };

    CrashReporter() = delete;

    // Checks the reporter's dependencies: completes on the main thread in the next frame with the
    // scripted status (Available unless a test sets another), and writes the "dependencies" line.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static const App& DefaultApp();
    static const char* StatusName(DependencyStatus status);

    // Once set, what the engine's callback guard and unobserved-task handler catch is reported
    // too, as fatal, and the frame goes on.
    static void SetReportUncaughtExceptionsAsFatal(bool on);
    static bool ReportUncaughtExceptionsAsFatal();

    // A non-fatal report with this message.
    static void RecordNonFatal(std::string_view message);
    // A non-fatal report of a caught exception: its message and its demangled type ("unknown"
    // for one that is not a std::exception).
    static void RecordNonFatal(std::exception_ptr caught);

    // Messages of the non-fatal reports, in order.
    static const std::vector<std::string>& NonFatalReports();
    static const std::vector<Report>& Reports();
    static int DependencyChecks();

    // Test hooks: the status the next checks answer, a check that throws, a next call that throws.
    static void SetDependencyStatus(DependencyStatus status);
    static void SetDependencyCheckThrows(bool throws);
    static void SetNextCallThrows();
    static void Clear();
};

}  // namespace Engine
