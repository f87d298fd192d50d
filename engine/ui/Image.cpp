/*
 * Checks a sprite's path before storing it; an empty reference skips the check, as it stands for a
 * plain rect.
 */
#include "engine/ui/Image.h"

#include <utility>

#include "engine/core/Log.h"

namespace Engine {

void Image::SetSprite(const AssetReference& sprite) {
    if (!sprite.IsEmpty() && !AssetReference::IsSafeRelativePath(sprite.path)) {
        Debug::LogError("Image.SetSprite: a sprite path must be relative to the assets folder");
        return;
    }
    _sprite = sprite;
}

}  // namespace Engine
