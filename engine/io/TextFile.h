#pragma once
#include <optional>
#include <string>

namespace Engine {

// Whole-file reads of authored data. A missing file, a folder or a failed read gives nullopt, and
// nothing thrown while reading (a failed allocation) escapes, so callers turn it into their own
// error line. AssetText adds the shared path check and error line on top.
class TextFile {
public:
    static std::optional<std::string> Read(const std::string& path);
};

}  // namespace Engine
