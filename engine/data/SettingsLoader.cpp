/*
 * Builds one line from source name and reason, logs it as an error and returns the same text.
 */
#include "engine/data/SettingsLoader.h"

#include "engine/core/Log.h"

namespace Engine {

std::string SettingsLoader::ReportFailure(std::string_view sourceName, std::string_view what) {
    std::string line = std::string(sourceName) + ": loading failed: " + std::string(what);
    Debug::LogError(line);
    return line;
}

}  // namespace Engine
