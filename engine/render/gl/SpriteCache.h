#pragma once
#include <string>
#include <unordered_map>

#include "engine/data/AssetReference.h"

namespace Engine {

// UI sprites as GL textures, read from their PNG files under the assets folder with stb_image the
// first time a path is drawn and kept for the process. Linear filtering and no mipmaps, so a
// sprite drawn at its own size comes back texel for texel. Needs a current GL context.
class SpriteCache {
public:
    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite's texture, or 0 when its file cannot be read; that is warned once per path.
    unsigned Find(const AssetReference& sprite);
    void Destroy();

private:
    std::unordered_map<std::string, unsigned> _textures;
};

}  // namespace Engine
