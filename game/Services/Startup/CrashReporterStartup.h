#pragma once
#include <filesystem>

#include "engine/core/Object.h"

namespace TulverminkRemaster::Services {

// The crash reporter's start: its dependency check runs on without being awaited, bound to
// `owner`; once the dependencies are there, what the engine catches is reported as fatal. An error
// while starting the check is swallowed.
class CrashReporterStartup {
public:
    static void Start(const Engine::Object& owner);
    // Where the local recorders write: <data folder>/telemetry/.
    static void UseDataFolder(const std::filesystem::path& dataFolder);
};

}  // namespace TulverminkRemaster::Services
