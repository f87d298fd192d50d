/*
 * Checks asset paths, reads whole files and turns each failure into one logged error line.
 * ReadAsset runs CheckPath first, so a refused path logs only the path line and no file is opened;
 * Read takes a disk path and has no such check.
 */
#include "engine/io/AssetText.h"

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/TextFile.h"

namespace Engine {

bool AssetText::CheckPath(std::string_view path, std::string_view kind) {
    if (AssetPaths::IsAssetPath(path)) return true;
    Debug::LogError(std::string(path) + ": " + std::string(kind) + " path must be a relative path inside the assets folder");
    return false;
}

std::string AssetText::ReportUnreadable(std::string_view source) {
    std::string line = std::string(source) + ": cannot read the file";
    Debug::LogError(line);
    return line;
}

std::string AssetText::ReportLoadFailure(std::string_view source, std::string_view what) {
    std::string line = std::string(source) + ": loading failed: " + std::string(what);
    Debug::LogError(line);
    return line;
}

std::optional<std::string> AssetText::Read(const std::string& file) {
    auto text = TextFile::Read(file);
    // The returned line is dropped because it is already logged. An empty file is no failure: it
    // gives an empty string.
    if (!text) ReportUnreadable(file);
    return text;
}

std::optional<std::string> AssetText::ReadAsset(std::string_view path, std::string_view kind) {
    if (!CheckPath(path, kind)) return std::nullopt;
    const std::string key(path);
    auto text = TextFile::Read(AssetPaths::Resolve(key));
    if (!text) ReportUnreadable(key);
    return text;
}

}  // namespace Engine
