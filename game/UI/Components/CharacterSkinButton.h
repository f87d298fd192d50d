#pragma once
#include "Services/Catalogue/CharacterMarketButtonType.h"
#include "UI/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// One character tile of the characters panel: portrait, tier background, selected and locked marks.
class CharacterSkinButton : public Engine::Component {
public:
    void SetTierSprites(Engine::AssetReference normal, Engine::AssetReference mid, Engine::AssetReference premium);
    void SetParts(Engine::Image* backgroundImage, Engine::Image* characterImage, Engine::Button* button,
                  Engine::GameObject* selectedImage, Engine::GameObject* lockedImage);

    // A tier outside the three keeps the background as it is. The click runs `onClick` alone.
    void Initialize(Services::CharacterMarketButtonType type, const Engine::AssetReference& portrait, bool isSelected,
                    bool isLocked, Action onClick);

private:
    Engine::AssetReference _normalCharacterSprite{"sprites/tiles/normal.png"};
    Engine::AssetReference _midCharacterSprite{"sprites/tiles/mid.png"};
    Engine::AssetReference _premiumCharacterSprite{"sprites/tiles/premium.png"};
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Image> _characterImage;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _selectedImage;
    Engine::Ref<Engine::GameObject> _lockedImage;
};

}  // namespace TulverminkRemaster::UI
