#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// One JSON-lines file of a local service recorder. Each line is one object that starts with
// "utc" (ticks), "frame" and "kind", written by a single append, so lines never interleave and a
// closed window loses nothing already recorded. Invalid UTF-8 in a value becomes U+FFFD. A file
// that would pass MaxBytes is first moved to "<name>.1", which keeps one older file.
class LocalRecorder {
public:
    static constexpr std::int64_t MaxBytes = 1 << 20;

    explicit LocalRecorder(std::string fileName) : _fileName(std::move(fileName)) {}
    ~LocalRecorder();
    LocalRecorder(const LocalRecorder&) = delete;
    LocalRecorder& operator=(const LocalRecorder&) = delete;

    // Every recorder writes under this folder (made 0700); none is set by default, so nothing is
    // written until the application names one. An empty path stops writing.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // Writes {"utc", "frame", "kind", fields...}; `fields` must be an object (or null). A write
    // that fails is logged as a warning once and the service goes on.
    void Write(std::string_view kind, const nlohmann::ordered_json& fields);

    std::filesystem::path Path() const;
    void Close();

private:
    bool Open();

    std::string _fileName;
    std::filesystem::path _openFolder;
    int _fd = -1;
    std::int64_t _size = 0;
    bool _warned = false;
};

}  // namespace Engine
