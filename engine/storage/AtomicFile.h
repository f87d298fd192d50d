#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file writes that never leave a half-written file and never expose what they hold: a temp
// file beside the target, created 0600, written, fsynced, renamed over the target, then the folder
// fsynced so the rename itself survives a power cut. Safe to call from any thread; nothing here
// logs, so a failure comes back as a text naming the path and the errno (never the content).
class AtomicFile {
public:
    // Creates the folder and any missing parents with mode 0700. Returns the failure, or "".
    static std::string EnsureFolder(const std::filesystem::path& folder);
    // Replaces `target` with `text`, creating its folder first. Returns the failure, or "".
    static std::string Write(const std::filesystem::path& target, std::string_view text);
    // The same, with the temp file (`target` + ".tmp") and the folder to sync ("." for a bare
    // name) worked out by the caller, so that a writer that repeats itself allocates nothing.
    static std::string Write(const std::filesystem::path& target, const std::filesystem::path& temp,
                             const std::filesystem::path& folderToSync, std::string_view text);
    // "<path>: <reason> (errno N)", the one shape every storage failure is reported in.
    static std::string Failure(const std::filesystem::path& path, int error);
};

}  // namespace Engine
