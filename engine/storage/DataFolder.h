#pragma once
#include <filesystem>
#include <string_view>

namespace Engine {

// Where an application keeps its player data: $XDG_DATA_HOME/<application>/, falling back to
// ~/.local/share/<application>/. A setting or a test fixture can point it elsewhere.
class DataFolder {
public:
    // The override when one is set, otherwise the user's data folder for the application. An
    // XDG_DATA_HOME that is empty or relative is ignored, as the base-directory rules ask.
    static std::filesystem::path Resolve(std::string_view applicationName);
    // An empty path removes the override.
    static void SetOverride(std::filesystem::path folder);
    static const std::filesystem::path& Override();
};

}  // namespace Engine
