#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace TulverminkRemaster::UI {
class MenuUIManager;
}

namespace TulverminkRemaster::Scenes {

// The build indices of the init and menu scenes, beside GameSceneBuildIndex.
inline constexpr int InitSceneBuildIndex = 0;
inline constexpr int MenuSceneBuildIndex = 1;

// The menu scene's initializer until the menu panels exist: prepares the menu's UI manager and
// opens one panel with a Play button, which loads the selected map and switches to the run.
class MenuInitializer : public Engine::Component {
public:
    void SetParts(UI::MenuUIManager* manager, Engine::GameObject* playPanel, Engine::Button* play);
    void Initialize();
    Engine::Button* PlayButton() const { return _play.Get(); }

private:
    void OnPlay();

    Engine::Ref<UI::MenuUIManager> _manager;
    Engine::Ref<Engine::GameObject> _playPanel;
    Engine::Ref<Engine::Button> _play;
};

// Builds the menu scene in the active scene: a canvas with the MenuUIManager, the event system
// and the placeholder Play panel (closed until Initialize).
MenuInitializer* BuildMenuScene();

// Registers BuildMenuScene under MenuSceneBuildIndex.
void RegisterMenuScene();

}  // namespace TulverminkRemaster::Scenes
