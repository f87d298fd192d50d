/*
 * Starts the run's services, builds the game scene from them and launches its initializer,
 * reporting set-up failures to the caller.
 */
#include "RunScene.h"

#include <string>

#include "Gameplay/GameplayInitializer.h"
#include "Scenes/RunStartup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Tasks.h"

namespace TulverminkRemaster::App {

bool BuildRunScene() {
    // The services live as long as the window.
    static Scenes::RunStartup startup;
    std::string error;
    if (!startup.Start({}, error)) {
        Engine::Debug::LogError("The run could not be set up: " + error);
        return false;
    }
    Scenes::GameScene scene = startup.BuildRun();
    // Initialize runs as a task, so returning true does not mean it has finished.
    Engine::Tasks::Run(*scene.initializer, scene.initializer->Initialize());
    return true;
}

}  // namespace TulverminkRemaster::App
