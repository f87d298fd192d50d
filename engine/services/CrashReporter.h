#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The crash reporter, headless: non-fatal reports are kept in the order sent. Cleared by
// Application::ResetForTests.
class CrashReporter {
public:
    CrashReporter() = delete;

    // A non-fatal exception with this message.
    static void RecordNonFatal(std::string_view message);

    static const std::vector<std::string>& NonFatalReports();
    static void Clear();
};

}  // namespace Engine
