#pragma once
#include <memory>
#include <vector>

#include "Services/Catalogue/CharacterNonConsumableItem.h"
#include "Services/Player/Data/NonConsumableItemID.h"

namespace TulverminkRemaster::UI {

// One skin tile of the characters panel.
struct CharacterButtonData {
    // This skin is the one shown (not necessarily the current character).
    bool IsSelected = false;
    bool IsLocked = false;
    std::shared_ptr<const Services::CharacterNonConsumableItem> CharacterItem;
};

// One family of skins with the shown skin, and the first skins of the neighbouring families.
struct CharacterPanelData {
    // The shown skin is the player's current character.
    bool IsSelected = false;
    std::vector<CharacterButtonData> CharacterButtonDataList;
    NonConsumableItemID NextCharacterID = NonConsumableItemID::NotDefined;
    NonConsumableItemID PreviousCharacterID = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::UI
