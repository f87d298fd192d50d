#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// One JSON-lines file of a local service recorder. Each line is one object that starts with
// "utc" (ticks), "frame" and "kind", written by a single append, so lines never interleave and a
// closed window loses nothing already recorded. Invalid UTF-8 in a value becomes U+FFFD. A file
// that would pass MaxBytes is first moved to "<name>.1", which keeps one older file.
//
// A line is formatted straight into a buffer the recorder keeps, never through JSON values, so
// that the events a run sends from its frames cost no allocation once the buffer has its size.
class LocalRecorder {
public:
    static constexpr std::int64_t MaxBytes = 1 << 20;

    // The fields of one line after "utc", "frame" and "kind", in the order they are added. Keys
    // and texts are escaped as JSON strings; a number that is not finite is written as null.
    class Line {
    public:
        Line& Text(std::string_view key, std::string_view value);
        Line& Number(std::string_view key, double value);
        Line& Integer(std::string_view key, std::int64_t value);
        Line& Flag(std::string_view key, bool value);
        // The fields added until EndObject go into an object under `key`.
        Line& BeginObject(std::string_view key);
        Line& EndObject();

    private:
        friend class LocalRecorder;
        explicit Line(std::string& text) : _text(text) {}
        void Key(std::string_view key);

        std::string& _text;
        bool _needsComma = true;
    };

    explicit LocalRecorder(std::string fileName);
    ~LocalRecorder();
    LocalRecorder(const LocalRecorder&) = delete;
    LocalRecorder& operator=(const LocalRecorder&) = delete;

    // Every recorder writes under this folder (made 0700); none is set by default, so nothing is
    // written until the application names one. An empty path stops writing.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // Writes {"utc", "frame", "kind", fields...}, the fields being what `fill` adds to the Line it
    // is handed. A write that fails is logged as a warning once and the service goes on.
    template <class Fill>
    void Write(std::string_view kind, Fill&& fill) {
        if (!BeginLine(kind)) return;
        Line line(_line);
        fill(line);
        FinishLine();
    }
    void Write(std::string_view kind) {
        Write(kind, [](Line&) {});
    }

    std::filesystem::path Path() const;
    void Close();

private:
    bool Open();
    // False when there is no folder to write to: the line is then not made at all.
    bool BeginLine(std::string_view kind);
    void FinishLine();

    std::string _fileName;
    std::string _line;
    std::filesystem::path _openFolder;
    int _fd = -1;
    std::int64_t _size = 0;
    bool _warned = false;
};

}  // namespace Engine
