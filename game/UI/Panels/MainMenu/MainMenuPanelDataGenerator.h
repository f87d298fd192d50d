#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/MainMenu/MainMenuPanelData.h"

namespace TulverminkRemaster::UI {

// The main menu's record for the selected map. A selection missing from the catalogue's map list
// shows the list's first map, with a warning; every field then follows that map.
class MainMenuPanelDataGenerator : public PanelDataGeneratorSingleton<MainMenuPanelDataGenerator, MainMenuPanelData> {
public:
    MainMenuPanelDataGenerator() = default;
    MainMenuPanelData GenerateData() override;

    // Whether some mission is completed and waits to be claimed; false without a task manager.
    static bool AnyTaskCompleted();
};

}  // namespace TulverminkRemaster::UI
