/*
 * Writes each message to stderr when the console is on, then passes it to the registered sinks in
 * the order they were added. The log holds plain pointers and does not own the sinks, so a sink
 * must be removed before it is destroyed. The recording sink ties both steps to its constructor
 * and destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
std::vector<ILogSink*>& Sinks() {
    // Built on first use, so a sink constructed during static initialization of another file can
    // already register.
    static std::vector<ILogSink*> sinks;
    return sinks;
}
bool g_console = true;
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    if (g_console) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    // A sink may remove itself while writing; walk by index over the count at entry.
    auto& sinks = Sinks();
    // The count n keeps sinks added meanwhile from extending the walk; the second test covers
    // removals, so if 3 sinks shrink to 2, index 2 is not read.
    for (std::size_t i = 0, n = sinks.size(); i < n && i < sinks.size(); ++i) sinks[i]->Write(level, text);
}

void Debug::AddSink(ILogSink* sink) { Sinks().push_back(sink); }
void Debug::RemoveSink(ILogSink* sink) {
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
void Debug::SetConsoleEnabled(bool enabled) { g_console = enabled; }
bool Debug::ConsoleEnabled() { return g_console; }

RecordingLogSink::RecordingLogSink() { Debug::AddSink(this); }
RecordingLogSink::~RecordingLogSink() { Debug::RemoveSink(this); }
void RecordingLogSink::Write(LogLevel level, std::string_view text) { _entries.push_back({level, std::string(text)}); }
int RecordingLogSink::Count(std::string_view exactText) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.text == exactText; }));
}
int RecordingLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}
int RecordingLogSink::CountContaining(std::string_view part) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const Entry& e) { return e.text.find(part) != std::string::npos; }));
}

}  // namespace Engine
