#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The engine log with its three levels. Messages go to the console sink (stderr) and to every
// added sink. Never log secrets: tokens and passwords stay out of every message.
class Debug {
public:
    static void Log(std::string_view text) { Write(LogLevel::Log, text); }
    static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

// Keeps every message with its level; tests read it back. Adds itself to the log while alive.
class RecordingLogSink : public ILogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    RecordingLogSink();
    ~RecordingLogSink() override;
    RecordingLogSink(const RecordingLogSink&) = delete;
    RecordingLogSink& operator=(const RecordingLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Entry>& Entries() const { return _entries; }
    int Count(std::string_view exactText) const;
    int Count(LogLevel level) const;
    int CountContaining(std::string_view part) const;
    bool Contains(std::string_view part) const { return CountContaining(part) > 0; }
    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Engine
