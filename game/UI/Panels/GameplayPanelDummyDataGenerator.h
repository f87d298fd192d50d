#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/GameplayPanelData.h"

namespace TulverminkRemaster::UI {

// The HUD's placeholder record, used once when the scene's manager prepares it.
class GameplayPanelDummyDataGenerator : public IPanelDataGenerator<GameplayPanelData> {
public:
    GameplayPanelData GenerateData() override { return GameplayPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
