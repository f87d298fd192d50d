#pragma once
#include "Scenes/CharacterRig.h"

namespace Engine {
class Canvas;
class EventSystem;
class GameObject;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::UI {
class GameUIManager;
}

namespace TulverminkRemaster::Gameplay {
class GameManager;
class GameplayInitializer;
class GameSpeedMultiplierCalculator;
class ScoreManager;
class SectionController;
}  // namespace TulverminkRemaster::Gameplay

namespace TulverminkRemaster::Scenes {

// The game scene's build index.
inline constexpr int GameSceneBuildIndex = 2;

// The game scene's objects, built in code: the character rig, the run systems on the "Run" object
// (speed, score, streaming), the run controller and the run's initializer, and the scene's UI
// (a canvas at sort order 0 holding the UI manager's five parents, and the event system).
struct GameScene {
    CharacterRig rig;

    Engine::GameObject* run = nullptr;
    Gameplay::GameSpeedMultiplierCalculator* speed = nullptr;
    Gameplay::ScoreManager* score = nullptr;
    Gameplay::SectionController* sections = nullptr;
    Gameplay::GameManager* gameManager = nullptr;
    Gameplay::GameplayInitializer* initializer = nullptr;

    Engine::Canvas* canvas = nullptr;
    Engine::EventSystem* eventSystem = nullptr;
    UI::GameUIManager* uiManager = nullptr;
    // The panel parents and the money parent under the canvas, in sibling order.
    Engine::Transform* panelParent = nullptr;
    Engine::Transform* moneyParent = nullptr;
    Engine::Transform* openPopupParent = nullptr;
    Engine::Transform* inactivePopupParent = nullptr;
};

// Loads the shipped settings the game scene reads and registers the component types its templates
// name. False when any of them failed; the errors are logged.
bool LoadGameSceneSettings();

// Builds the game scene in the active scene and wires it: the streaming reads the map manager's
// lists (MapManager must be initialised) and the stored tutorial state, and the character's
// outlets reach the run controller, the tutorial steps and the player record's selected character.
// The run starts when the initializer's Initialize is awaited, as the scene switcher does.
GameScene BuildGameScene();

// Registers the whole game scene (BuildGameSceneWithPanels) under GameSceneBuildIndex, so LoadScene
// and LoadSceneAsync build it.
void RegisterGameScene();

}  // namespace TulverminkRemaster::Scenes
