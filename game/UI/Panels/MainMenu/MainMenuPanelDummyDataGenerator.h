#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanelData.h"

namespace TulverminkRemaster::UI {

// An empty record: no map.
class MainMenuPanelDummyDataGenerator : public IPanelDataGenerator<MainMenuPanelData> {
public:
    MainMenuPanelData GenerateData() override { return MainMenuPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
