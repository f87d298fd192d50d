/*
 * Gives the initializer default options and registers the scenes before one of them is loaded by
 * build index.
 */
#include "RunScene.h"

#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "engine/core/SceneManager.h"

namespace TulverminkRemaster::App {

void StartGame() {
    Scenes::GameInitializer::SetOptions({});
    Scenes::RegisterScenes();
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
}

}  // namespace TulverminkRemaster::App
