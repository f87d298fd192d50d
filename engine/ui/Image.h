#pragma once
#include "engine/data/AssetReference.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite drawn over the object's rect. As a raycast target (the default) it takes the pointer:
// whatever lies below it under the pointer is not hit, which is how a full-screen dim shuts off
// the controls behind a popup.
class Image final : public Graphic {
public:
    // The sprite's path under the assets folder; empty means a plain rect in the colour.
    const AssetReference& sprite() const { return _sprite; }
    // A path that is not a safe relative path is refused with an error and the sprite is kept.
    // Assigned over the current one, so setting a sprite again reuses its storage.
    void SetSprite(const AssetReference& sprite);

    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

private:
    AssetReference _sprite;
    bool _raycastTarget = true;
};

}  // namespace Engine
