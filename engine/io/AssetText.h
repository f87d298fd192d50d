#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// How every loader of authored data gets its text: the one path check, the one guarded read and
// the one pair of error lines, so a bad path or a missing file reads the same for templates,
// animators, sections, layers, the catalogue and settings.
//
//     "<path>: <a kind> path must be a relative path inside the assets folder"
//     "<file>: cannot read the file"
//     "<source>: loading failed: <what>"     (something thrown while a text was read)
class AssetText {
public:
    // True for a path under the assets folder (AssetPaths::IsAssetPath); otherwise logs the path
    // line naming what the path was for, with its article ("a template", "an animator definition").
    static bool CheckPath(std::string_view path, std::string_view kind);

    // The whole file at `file` (a path on disk); on failure logs the read line and gives nullopt.
    static std::optional<std::string> Read(const std::string& file);
    // The same for a path under the assets folder, checked first; messages name `path` as the data
    // refers to it.
    static std::optional<std::string> ReadAsset(std::string_view path, std::string_view kind);

    // The read line for `source`, logged, for a loader that also returns it.
    static std::string ReportUnreadable(std::string_view source);
    // The line for a load that threw while reading `source`, logged and returned.
    static std::string ReportLoadFailure(std::string_view source, std::string_view what);
};

}  // namespace Engine
