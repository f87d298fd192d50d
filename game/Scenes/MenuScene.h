#pragma once
#include "Menu/MenuInitializer.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::Menu {
class MenuCharacter;
}

namespace TulverminkRemaster::UI {
class MenuUIManager;
}

namespace TulverminkRemaster::Scenes {

// The build indices of the init and menu scenes, beside GameSceneBuildIndex.
inline constexpr int InitSceneBuildIndex = 0;
inline constexpr int MenuSceneBuildIndex = 1;

using Menu::MenuInitializer;

// What the menu scene's builder made, for the tests.
struct MenuScene {
    MenuInitializer* initializer = nullptr;
    UI::MenuUIManager* uiManager = nullptr;
    Menu::MenuCharacter* character = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Transform* panelParent = nullptr;
    Engine::Transform* moneyParent = nullptr;
    Engine::Transform* openPopupParent = nullptr;
    Engine::Transform* inactivePopupParent = nullptr;
};

// Builds the menu scene in the active scene: the ground, the camera and its two poses, the
// character display with the eight skins, each map's scenery, two carousel horses, and the canvas
// with the MenuUIManager, its parents and the menu's panels (all closed until Initialize).
MenuScene BuildMenuScene();

// Registers BuildMenuScene under MenuSceneBuildIndex.
void RegisterMenuScene();

}  // namespace TulverminkRemaster::Scenes
