/*
 * Turns exceptions and messages into reports, kept in memory and written to crash-reports.jsonl.
 * Describe takes the message and type out of an exception pointer, and Record stores them.
 * Non-fatal reports come from the RecordNonFatal calls; fatal ones come from two handlers that
 * SetReportUncaughtExceptionsAsFatal installs, one of them for unobserved task failures. The
 * dependency check is a coroutine that waits for the next frame and then returns a scripted status
 * or throws.
 */
#include "engine/services/CrashReporter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/CaughtExceptions.h"
#include "engine/core/Log.h"
#include "engine/services/LocalRecorder.h"
#include "engine/services/ServiceSwitches.h"
#include "engine/task/Tasks.h"
#include "engine/task/Waits.h"

namespace Engine {

namespace {


struct State {
    // Messages of the non-fatal reports only; `reports` holds both kinds.
    std::vector<std::string> messages;
    std::vector<CrashReporter::Report> reports;
    CrashReporter::DependencyStatus status = CrashReporter::DependencyStatus::Available;
    bool checkThrows = false;
    NextCallFailure nextCall;
    bool fatal = false;
    int checks = 0;
    LocalRecorder file{"crash-reports.jsonl"};
};

State& TheState() {
    // Never destroyed, so that a report made during shutdown still has somewhere to go.
    static auto* state = new State();
    return *state;
}

// Guards the calls made by the game. The two fatal handlers skip it, so an armed failure cannot
// throw while another exception is being reported.
void CheckCall() { TheState().nextCall.Check("The crash reporter failed"); }

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter, and null on
    // failure, when the raw name is used instead. "St13runtime_error", for example, becomes
    // "std::runtime_error".
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The message and type of a caught exception.
void Describe(std::exception_ptr caught, std::string& message, std::string& type) {
    // Rethrowing gives access to the exception behind the pointer, which must not be null. typeid
    // on the caught reference yields the type that was thrown, not std::exception; a thrown int,
    // say, ends in the last branch.
    try {
        std::rethrow_exception(caught);
    } catch (const std::exception& e) {
        message = e.what();
        type = Demangled(typeid(e));
    } catch (...) {
        message = "unknown exception";
        type = "unknown";
    }
}

void Record(std::string message, std::string type, bool fatal) {
    State& s = TheState();
    s.file.Write("exception", [&](LocalRecorder::Line& line) {
        line.Flag("fatal", fatal).Text("type", type).Text("message", message);
    });
    // Copied, because the next statement moves the strings into the report. That move has to stay
    // last, since the file line and this copy need them whole.
    if (!fatal) s.messages.push_back(message);
    s.reports.push_back(CrashReporter::Report{std::move(message), std::move(type), fatal});
}

void ReportFatal(std::exception_ptr caught) {
    std::string message, type;
    Describe(caught, message, type);
    Record(std::move(message), std::move(type), true);
}

void ReportUnobservedAsFatal(std::exception_ptr failure) {
    std::string message, type;
    Describe(failure, message, type);
    Debug::LogError(message);
    Record(std::move(message), std::move(type), true);
}

void ResetCrashReporter() { CrashReporter::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Services, &ResetCrashReporter); }
} g_hookRegistration;

}  // namespace

Task<CrashReporter::DependencyStatus> CrashReporter::CheckAndFixDependenciesAsync() {
    CheckCall();
    co_await NextFrame();
    // Everything scripted is read after the wait, so a status or failure set in the meantime
    // counts. The check is counted before it can throw, so DependencyChecks includes failed ones,
    // which write no line.
    State& s = TheState();
    ++s.checks;
    if (s.checkThrows) throw std::runtime_error("The crash reporter's dependency check failed");
    // Goes to the file only; Reports and NonFatalReports do not show it.
    s.file.Write("dependencies", [&](LocalRecorder::Line& line) { line.Text("status", StatusName(s.status)); });
    co_return s.status;
}

const CrashReporter::App& CrashReporter::DefaultApp() {
    // One object for the whole run, so every caller gets the same address.
    static const App app{"[DEFAULT]"};
    return app;
}

const char* CrashReporter::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the cases above, such as one made by a cast. Leaving out a
    // default case lets the compiler warn when a new enumerator has no name here.
    return "UnavailableOther";
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) {
    TheState().fatal = on;
    // The installed handlers are what turns reporting on; `fatal` is only read back by the getter.
    // Both are switched together, and null removes them.
    CaughtExceptions::SetListener(on ? &ReportFatal : nullptr);
    Tasks::SetUnobservedFailureHandler(on ? &ReportUnobservedAsFatal : nullptr);
}

bool CrashReporter::ReportUncaughtExceptionsAsFatal() { return TheState().fatal; }

void CrashReporter::RecordNonFatal(std::string_view message) {
    CheckCall();
    // A plain message has no exception behind it, so its type stays empty.
    Record(std::string(message), "", false);
}

void CrashReporter::RecordNonFatal(std::exception_ptr caught) {
    CheckCall();
    std::string message, type;
    Describe(caught, message, type);
    Record(std::move(message), std::move(type), false);
}

const std::vector<std::string>& CrashReporter::NonFatalReports() { return TheState().messages; }
const std::vector<CrashReporter::Report>& CrashReporter::Reports() { return TheState().reports; }
int CrashReporter::DependencyChecks() { return TheState().checks; }
void CrashReporter::SetDependencyStatus(DependencyStatus status) { TheState().status = status; }
void CrashReporter::SetDependencyCheckThrows(bool throws) { TheState().checkThrows = throws; }
void CrashReporter::SetNextCallThrows() { TheState().nextCall.Arm(); }

void CrashReporter::Clear() {
    State& s = TheState();
    s.messages.clear();
    s.reports.clear();
    s.status = DependencyStatus::Available;
    s.checkThrows = false;
    s.nextCall.Reset();
    s.fatal = false;
    s.checks = 0;
    s.file.Close();
}

}  // namespace Engine
