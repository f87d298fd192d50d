/*
 * Does the file reading and error reporting that the loader templates share, so that failures come
 * back as values instead of exceptions.
 */
#include "engine/data/SettingsLoader.h"

#include "engine/core/Log.h"
#include "engine/data/TextFile.h"

namespace Engine {

bool SettingsLoader::ReadFile(const std::string& path, std::string& text) {
    try {
        auto read = TextFile::Read(path);
        if (!read) return false;
        // The caller's text is replaced only after a successful read.
        text = std::move(*read);
        return true;
    } catch (...) {
        return false;
    }
}

std::string SettingsLoader::ReportUnreadable(std::string_view path) {
    std::string line = std::string(path) + ": cannot read the file";
    Debug::LogError(line);
    return line;
}

// The logged line is also returned, so LoadText can put the same message in the result's errors.
std::string SettingsLoader::ReportFailure(std::string_view sourceName, std::string_view what) {
    std::string line = std::string(sourceName) + ": loading failed: " + std::string(what);
    Debug::LogError(line);
    return line;
}

}  // namespace Engine
