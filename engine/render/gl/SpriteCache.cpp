/*
 * Maps a sprite path to a GL texture, decoding the file on the first request and answering later
 * ones from the map. An entry of 0 records a failed read, which UIRenderer takes as a cue to draw
 * the plain colour.
 */
#include "engine/render/gl/SpriteCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/Log.h"

namespace Engine {

SpriteCache::~SpriteCache() { Destroy(); }

void SpriteCache::Destroy() {
    for (auto& [path, texture] : _textures)
        if (texture) glDeleteTextures(1, &texture);
    // Emptying the map also forgets failed reads, so the next Find tries the file again.
    _textures.clear();
}

unsigned SpriteCache::Find(const AssetReference& sprite) {
    if (auto it = _textures.find(sprite.path); it != _textures.end()) return it->second;
    const std::string file = sprite.ResolvedPath();
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, which the upload format below depends on.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    unsigned texture = 0;
    if (pixels) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // stb_image gives the top row first, which is where the quads put v = 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // No mipmaps are uploaded, and GL's default minifying filter needs them, so without this
        // line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
    } else {
        Debug::LogWarning("UI image: the sprite " + file + " could not be read (" + stbi_failure_reason() +
                          "); its colour is drawn instead");
    }
    // A missing file is remembered too, so it is neither read nor reported again.
    _textures.emplace(sprite.path, texture);
    return texture;
}

}  // namespace Engine
