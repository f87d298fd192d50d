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

    // Whether some mission is completed and waits to be claimed; false, with a warning, without a
    // task manager.
    static bool AnyTaskCompleted();
    // Whether the tutorial run is behind the player. Without the store no progress can be kept, so
    // the menu does not ask for it: true, with a warning.
    static bool IsTutorialCompleted();
};

}  // namespace TulverminkRemaster::UI
