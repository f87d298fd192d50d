/*
 * Puts a flag sprite on the image from SetImage, without which ChangeImage does nothing.
 * OriginalButton stays empty until Initialize has run.
 */
#include "UI/Components/LanguageButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace TulverminkRemaster::UI {

void LanguageButton::SetImage(Engine::Image* image) { _image = image; }

void LanguageButton::Initialize() { _originalButton = gameObject()->GetComponent<Engine::Button>(); }

void LanguageButton::ChangeImage(const Engine::AssetReference& sprite) {
    if (Engine::Image* image = _image.Get()) image->SetSprite(sprite);
}

}  // namespace TulverminkRemaster::UI
