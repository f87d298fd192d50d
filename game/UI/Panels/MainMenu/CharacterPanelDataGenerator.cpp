/*
 * Builds the characters panel's record from the player data, which tells the current skin and what
 * is purchased, and the catalogue, which holds the items. GenerateData picks the current skin,
 * GenerateDataForID finds its family, and the family's own method passes the skin list and the
 * neighbours to Family, which does the lookups. Nothing is kept between calls, so a record must be
 * generated again after a purchase or a change of character. The families form a line and not a
 * ring: Tulvermink, Viking, Vega.
 */
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"

#include <string>

#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {
using ID = NonConsumableItemID;

// The switch in GenerateDataForID has to cover the same ids; a new skin means widening this range
// and adding it to both the switch and its family's list.
bool IsCharacter(ID id) { return static_cast<int>(id) >= 1 && static_cast<int>(id) <= 8; }
}  // namespace

CharacterPanelData CharacterPanelDataGenerator::GenerateData() {
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) Engine::Debug::LogWarning("CharacterPanelDataGenerator: there is no PlayerDataController");
    ID current = player ? player->GetSelectedCharacterID() : ID::NotDefined;
    if (!IsCharacter(current)) {
        Engine::Debug::LogWarning("CharacterPanelDataGenerator: the current character " +
                                  std::to_string(static_cast<int>(current)) +
                                  " is not a character; Tulvermink_Default is shown");
        current = ID::Tulvermink_Default;
    }
    return GenerateDataForID(current);
}

CharacterPanelData CharacterPanelDataGenerator::GenerateDataForID(ID characterID) {
    switch (characterID) {
        case ID::Tulvermink_Default:
        case ID::Tulvermink_Ninja:
        case ID::Tulvermink_Fire: return CreateButtonDatasForTulvermink(characterID);
        case ID::Viking_Default:
        case ID::Viking_Wise:
        case ID::Viking_Rabbit: return CreateButtonDatasForViking(characterID);
        case ID::Vega_Default:
        case ID::Vega_Heart: return CreateButtonDatasForVega(characterID);
        default: return CharacterPanelData{};
    }
}

CharacterPanelData CharacterPanelDataGenerator::CreateButtonDatasForTulvermink(ID shown) {
    // Neighbours are named by their first skin; NotDefined marks an end of the line, here that no
    // family comes before.
    return Family({ID::Tulvermink_Default, ID::Tulvermink_Ninja, ID::Tulvermink_Fire}, shown, ID::Viking_Default,
                  ID::NotDefined);
}

CharacterPanelData CharacterPanelDataGenerator::CreateButtonDatasForViking(ID shown) {
    return Family({ID::Viking_Default, ID::Viking_Wise, ID::Viking_Rabbit}, shown, ID::Vega_Default,
                  ID::Tulvermink_Default);
}

CharacterPanelData CharacterPanelDataGenerator::CreateButtonDatasForVega(ID shown) {
    return Family({ID::Vega_Default, ID::Vega_Heart}, shown, ID::NotDefined, ID::Viking_Default);
}

CharacterPanelData CharacterPanelDataGenerator::Family(std::initializer_list<ID> skins, ID shown, ID next,
                                                       ID previous) {
    CharacterPanelData data;
    data.NextCharacterID = next;
    data.PreviousCharacterID = previous;
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    // Compares with the player's skin, while a button's IsSelected compares with the shown one.
    // With Viking_Wise current and Vega_Heart shown, this is false and the Vega_Heart button's
    // flag is true.
    data.IsSelected = player && player->GetSelectedCharacterID() == shown;

    const Services::NonConsumableItemSettings* catalogue = Services::NonConsumableItemSettings::TryInstance();
    // Buttons follow the order of the list, whatever the catalogue's order. Without a catalogue
    // each skin is skipped, leaving an empty button list but valid neighbours.
    for (ID skin : skins) {
        std::shared_ptr<const Services::CharacterNonConsumableItem> item;
        if (catalogue)
            for (const auto& entry : catalogue->CharacterList())
                if (entry && entry->Id() == skin) {
                    item = entry;
                    break;
                }
        if (!item) {
            Engine::Debug::LogWarning("CharacterPanelDataGenerator: the catalogue has no character " +
                                      std::string(Services::NonConsumableItemName(skin)) + "; it is left out");
            continue;
        }
        CharacterButtonData button;
        button.IsSelected = skin == shown;
        // With no player data nothing counts as purchased, so each button is locked.
        button.IsLocked = !(player && player->IsNonConsumablePurchased(skin));
        button.CharacterItem = std::move(item);
        data.CharacterButtonDataList.push_back(std::move(button));
    }
    return data;
}

}  // namespace TulverminkRemaster::UI
