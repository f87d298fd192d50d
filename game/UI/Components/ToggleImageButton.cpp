/*
 * Shows a switch's state by giving one image the on or the off sprite, with no tween, when the
 * base class calls the matching hook; without an image the state still changes, only unseen.
 */
#include "UI/Components/ToggleImageButton.h"

#include "engine/ui/Image.h"

namespace TulverminkRemaster::UI {

void ToggleImageButton::SetParts(Engine::AssetReference onSprite, Engine::AssetReference offSprite,
                                 Engine::Image* targetImage) {
    _onSprite = std::move(onSprite);
    _offSprite = std::move(offSprite);
    _targetImage = targetImage;
}

void ToggleImageButton::ToggleSetToOnAnim() {
    if (Engine::Image* image = _targetImage.Get()) image->SetSprite(_onSprite);
}

void ToggleImageButton::ToggleSetToOffAnim() {
    if (Engine::Image* image = _targetImage.Get()) image->SetSprite(_offSprite);
}

}  // namespace TulverminkRemaster::UI
