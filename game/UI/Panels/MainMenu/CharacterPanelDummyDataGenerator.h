#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/MainMenu/CharacterPanelData.h"

namespace TulverminkRemaster::UI {

// An empty record: no family.
class CharacterPanelDummyDataGenerator : public IPanelDataGenerator<CharacterPanelData> {
public:
    CharacterPanelData GenerateData() override { return CharacterPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
