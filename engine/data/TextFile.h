#pragma once
#include <optional>
#include <string>

namespace Engine {

// Whole-file reads of authored data. A missing file, a folder or a failed read gives nullopt, so
// callers turn it into their own error line.
class TextFile {
public:
    static std::optional<std::string> Read(const std::string& path);
};

}  // namespace Engine
