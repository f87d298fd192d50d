/*
 * Works out the folder for an application's data: the override first, then XDG_DATA_HOME, then the
 * home folder. The override is one static path for the process, and setting it also registers a
 * reset hook that clears it.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace Engine {

namespace {
std::filesystem::path& OverrideFolder() {
    static std::filesystem::path folder;
    return folder;
}
void ClearOverride() { OverrideFolder().clear(); }

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // No HOME (a service account, a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The strings in the entry point into the buffer, so the folder is copied into the returned
    // path before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    // With no home known, Resolve ends up with the relative path .local/share/<application>.
    return {};
}
}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view applicationName) {
    if (!OverrideFolder().empty()) return OverrideFolder();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else
        base = HomeFolder() / ".local" / "share";
    return base / std::string(applicationName);
}

void DataFolder::SetOverride(std::filesystem::path folder) {
    OverrideFolder() = std::move(folder);
    Application::AddResetHook(ResetStage::Storage, &ClearOverride);
}

const std::filesystem::path& DataFolder::Override() { return OverrideFolder(); }

}  // namespace Engine
