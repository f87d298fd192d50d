/*
 * Plugs a pair of sprites and the image that shows them into the base switch through its two
 * hooks.
 */
#pragma once
#include "UI/Components/UIToggle.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"

namespace Engine {
class Image;
}

namespace TulverminkRemaster::UI {

// A switch shown by swapping its image's sprite.
class ToggleImageButton : public UIToggle {
public:
    void SetParts(Engine::AssetReference onSprite, Engine::AssetReference offSprite, Engine::Image* targetImage);

protected:
    void ToggleSetToOnAnim() override;
    void ToggleSetToOffAnim() override;

private:
    Engine::AssetReference _onSprite;
    Engine::AssetReference _offSprite;
    // Asked for the image at each change; a null answer skips the swap.
    Engine::Ref<Engine::Image> _targetImage;
};

}  // namespace TulverminkRemaster::UI
