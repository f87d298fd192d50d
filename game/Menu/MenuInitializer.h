#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace TulverminkRemaster::UI {
class MenuUIManager;
}

namespace TulverminkRemaster::Menu {

class MenuCharacter;

// Sets the menu scene up each time it has been loaded, in three guarded steps: the character
// display, the UI manager with its panels, then the newer-record popup or the main menu with the
// money bar. A step that fails is reported as a non-fatal error and the next one still runs.
class MenuInitializer : public Engine::Component {
public:
    void SetReferences(UI::MenuUIManager* menuUiManager, MenuCharacter* menuCharacter);
    void Initialize();

    // The main menu's go button, which starts a run of the shown map (none before the menu opened).
    Engine::Button* PlayButton() const;

private:
    static void OpenFirstPanel(UI::MenuUIManager& manager);

    Engine::Ref<UI::MenuUIManager> _menuUiManager;
    Engine::Ref<MenuCharacter> _menuCharacter;
};

}  // namespace TulverminkRemaster::Menu
