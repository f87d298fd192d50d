#pragma once
#include <initializer_list>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/MainMenu/CharacterPanelData.h"

namespace TulverminkRemaster::UI {

// The characters panel's record: the family of a skin, that skin shown.
class CharacterPanelDataGenerator : public PanelDataGeneratorSingleton<CharacterPanelDataGenerator, CharacterPanelData> {
public:
    CharacterPanelDataGenerator() = default;

    // The player's current character; one outside the eight shows Tulvermink_Default, with a
    // warning.
    CharacterPanelData GenerateData() override;
    // The family of `characterID` with it shown; an id outside the eight gives an empty record.
    CharacterPanelData GenerateDataForID(NonConsumableItemID characterID);

    CharacterPanelData CreateButtonDatasForTulvermink(NonConsumableItemID shown);
    CharacterPanelData CreateButtonDatasForViking(NonConsumableItemID shown);
    CharacterPanelData CreateButtonDatasForVega(NonConsumableItemID shown);

private:
    // A skin missing from the catalogue is left out of its family, with a warning.
    static CharacterPanelData Family(std::initializer_list<NonConsumableItemID> skins, NonConsumableItemID shown,
                                     NonConsumableItemID next, NonConsumableItemID previous);
};

}  // namespace TulverminkRemaster::UI
