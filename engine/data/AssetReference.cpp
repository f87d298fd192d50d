/*
 * Forwards to AssetPaths, so references resolve and are checked by the same rules as other paths.
 */
#include "engine/data/AssetReference.h"

#include "engine/io/AssetPaths.h"

namespace Engine {

std::string AssetReference::ResolvedPath() const { return AssetPaths::Resolve(path); }

bool AssetReference::IsSafeRelativePath(std::string_view path) { return AssetPaths::IsSafeRelativePath(path); }

}  // namespace Engine
