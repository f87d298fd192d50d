#include "engine/io/TextFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {

std::optional<std::string> TextFile::Read(const std::string& path) {
    try {
        std::error_code ec;
        // A folder opens as a stream on Linux and only fails on the first read; refuse it up front.
        if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace Engine
