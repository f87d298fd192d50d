#pragma once
#include "BuyType.h"
#include "Services/Player/Data/NonConsumableItemID.h"
#include "UI/Panels/MainMenu/CharacterPanelData.h"
#include "UI/Panels/MainMenu/CharacterPanelDummyDataGenerator.h"
#include "UI/Panels/MainMenu/PurchaseEffect.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Text;
class Transform;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class CharacterPanelAnimation;
class CharacterSkinButton;
class PurchaseButton;

// A skin tile's recipe: builds one tile under `parent` with every part set and returns it.
using SkinTileRecipe = CharacterSkinButton* (*)(Engine::RectTransform* parent);

// The eight skins in three families: a row of tiles, the shown skin's name and model, purchase or
// select, and the neighbouring families. A purchase or a selection returns to the main menu.
class CharacterPanel : public UIPanelSingleton<CharacterPanel, CharacterPanelData> {
public:
    using DummyDataGenerator = CharacterPanelDummyDataGenerator;

    struct Parts {
        CharacterPanelAnimation* characterPanelAnimation = nullptr;
        Engine::Button* closeButton = nullptr;
        Engine::Transform* characterSkinButtonParent = nullptr;
        Engine::Text* characterNameText = nullptr;
        Engine::Button* nextCharacterButton = nullptr;
        Engine::Button* previousCharacterButton = nullptr;
        SkinTileRecipe characterSkinButtonTemplate = nullptr;
        PurchaseButton* purchaseButton = nullptr;
        Engine::Button* selectButton = nullptr;
        EffectRecipe spawnParticle = nullptr;
        Engine::Transform* particleSpawnPoint = nullptr;
    };
    void SetParts(const Parts& parts);

    IUIPanelAnimation* OpenCloseAnimation() override;
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // Binds the close button.
    void Initialize() override;
    void InitializeScreen(const CharacterPanelData& data) override;

    void ArrangeSelectButton(const CharacterPanelData& data);
    void ArrangeNextPreviousButtons(const CharacterPanelData& data);
    void ArrangeCharSkinButtons(const CharacterPanelData& data);
    // Hides the panel, then shows the main menu with a fresh record.
    void ClosePanel();

    // The skin the panel shows; NotDefined for a record without one.
    NonConsumableItemID ShownID() const { return _shownID; }
    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    Engine::Button* NextCharacterButton() const { return _nextCharacterButton.Get(); }
    Engine::Button* PreviousCharacterButton() const { return _previousCharacterButton.Get(); }
    Engine::Button* SelectButton() const { return _selectButton.Get(); }
    PurchaseButton* GetPurchaseButton() const { return _purchaseButton.Get(); }
    Engine::Text* CharacterNameText() const { return _characterNameText.Get(); }
    Engine::Transform* CharacterSkinButtonParent() const { return _characterSkinButtonParent.Get(); }

private:
    // Refills the panel in place for `characterID`.
    void Show(NonConsumableItemID characterID);
    void Select(NonConsumableItemID characterID);
    void Purchase(NonConsumableItemID characterID, BuyType buyType, int price);

    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<CharacterPanelAnimation> _characterPanelAnimation;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Transform> _characterSkinButtonParent;
    Engine::Ref<Engine::Text> _characterNameText;
    Engine::Ref<Engine::Button> _nextCharacterButton;
    Engine::Ref<Engine::Button> _previousCharacterButton;
    SkinTileRecipe _characterSkinButtonTemplate = nullptr;
    Engine::Ref<PurchaseButton> _purchaseButton;
    Engine::Ref<Engine::Button> _selectButton;
    EffectRecipe _spawnParticle = nullptr;
    Engine::Ref<Engine::Transform> _particleSpawnPoint;

    NonConsumableItemID _shownID = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::UI
