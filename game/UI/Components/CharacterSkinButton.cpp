/*
 * Fills one tile from the values its caller passes in, through references that may be empty, so a
 * tile without some part still shows the rest. SetParts has to come before Initialize, and so does
 * SetTierSprites where the default backgrounds are not wanted. Initialize keeps neither the type
 * nor the flags, so a change in either needs another call.
 */
#include "UI/Components/CharacterSkinButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace TulverminkRemaster::UI {

void CharacterSkinButton::SetTierSprites(Engine::AssetReference normal, Engine::AssetReference mid,
                                         Engine::AssetReference premium) {
    _normalCharacterSprite = std::move(normal);
    _midCharacterSprite = std::move(mid);
    _premiumCharacterSprite = std::move(premium);
}

void CharacterSkinButton::SetParts(Engine::Image* backgroundImage, Engine::Image* characterImage,
                                   Engine::Button* button, Engine::GameObject* selectedImage,
                                   Engine::GameObject* lockedImage) {
    _backgroundImage = backgroundImage;
    _characterImage = characterImage;
    _button = button;
    _selectedImage = selectedImage;
    _lockedImage = lockedImage;
}

void CharacterSkinButton::Initialize(Services::CharacterMarketButtonType type, const Engine::AssetReference& portrait,
                                     bool isSelected, bool isLocked, Action onClick) {
    if (Engine::Image* character = _characterImage.Get()) character->SetSprite(portrait);
    if (Engine::GameObject* selected = _selectedImage.Get()) selected->SetActive(isSelected);
    if (Engine::GameObject* locked = _lockedImage.Get()) locked->SetActive(isLocked);
    // The tier sprite is read only here: a later SetTierSprites does not repaint the tile until
    // Initialize runs again.
    if (Engine::Image* background = _backgroundImage.Get()) {
        switch (type) {
            case Services::CharacterMarketButtonType::Premium: background->SetSprite(_premiumCharacterSprite); break;
            case Services::CharacterMarketButtonType::Mid: background->SetSprite(_midCharacterSprite); break;
            case Services::CharacterMarketButtonType::Normal: background->SetSprite(_normalCharacterSprite); break;
        }
    }
    if (Engine::Button* button = _button.Get()) {
        // Clearing first lets a tile be filled again; otherwise the earlier click would run beside
        // the new one. An empty action leaves the button with no listener.
        button->onClick().RemoveAllListeners();
        if (onClick) button->onClick().AddListener(*this, std::move(onClick));
    }
}

}  // namespace TulverminkRemaster::UI
