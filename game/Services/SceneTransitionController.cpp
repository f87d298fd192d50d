/*
 * Loads scenes by index in coroutines that the caller awaits, and signals success only through the
 * callback. The plain loader serves the menu and init scenes; the game scene has its own loader,
 * which goes on to watch MapManager and asks for the selected map again when it is stuck. Both
 * loaders end without the success callback on an unregistered index, so a caller has to note
 * whether it ran. The static loaders use no member state; the member versions just supply the
 * stored indices.
 */
#include "Services/SceneTransitionController.h"

#include <exception>
#include <string>

#include "General/SingletonRule.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/CrashReporter.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::Services {

namespace {
Engine::Task<> WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
}

// Read anew at each use, so a reload follows the selection of that moment; without a player
// controller the default map stands in.
NonConsumableItemID SelectedMap() {
    const PlayerDataController* player = PlayerDataController::Instance();
    return player ? player->GetSelectedMapID() : NonConsumableItemID::Map_Default;
}
}  // namespace

void SceneTransitionController::Initialize() {
    RegisterInstance(this);
    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void SceneTransitionController::SetSceneIndices(int initScene, int mainMenu, int gameScene) {
    _initSceneIndex = initScene;
    _mainMenuIndex = mainMenu;
    _gameSceneIndex = gameScene;
}

Engine::Task<> SceneTransitionController::LoadMainMenu(Callback onSceneLoaded) {
    return LoadScene(_mainMenuIndex, std::move(onSceneLoaded));
}

Engine::Task<> SceneTransitionController::LoadInitScene(Callback onSceneLoaded) {
    return LoadScene(_initSceneIndex, std::move(onSceneLoaded));
}

// For example, with polls at frames 2, 6 and 10: if 0.9 is first seen at frame 6, activation is
// allowed there, the load can be found done at frame 10 at the earliest, and the callback runs at
// frame 14.
Engine::Task<> SceneTransitionController::LoadScene(int sceneIndex, Callback onSceneLoaded) {
    co_await WaitFrames(2);
    if (!Engine::SceneManager::IsRegistered(sceneIndex)) {
        Engine::Debug::LogError("Scene could not be loaded: " + std::to_string(sceneIndex));
        co_return;
    }
    std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(sceneIndex);
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await WaitFrames(4);
    }
    co_await WaitFrames(4);
    if (onSceneLoaded) onSceneLoaded();
}

Engine::Task<> SceneTransitionController::LoadGameScene(Callback onSceneLoaded, Callback onGiveUp) {
    return LoadGameScene(_gameSceneIndex, std::move(onSceneLoaded), std::move(onGiveUp));
}

Engine::Task<> SceneTransitionController::LoadGameScene(int sceneIndex, Callback onSceneLoaded, Callback onGiveUp) {
    co_await WaitFrames(2);
    Engine::Debug::Log("SceneTransitionController.LoadGameScene() called");
    if (!Engine::SceneManager::IsRegistered(sceneIndex)) {
        Engine::Debug::LogError("Scene could not be loaded: " + std::to_string(sceneIndex));
        if (onGiveUp) onGiveUp();
        co_return;
    }
    std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(sceneIndex);
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await Engine::NextFrame();
    }
    Engine::Debug::Log("SceneLoaded");

    // A map that failed, was never asked for or is neither ready nor loading is asked for again;
    // the wait ends after a few reloads or a bounded number of frames, so the cover never stays.
    int reloads = 0;
    // `frame` counts waits, not reloads: a map that keeps loading is checked at frames 0 to 1800,
    // that is 1801 checks with 1800 waits between them. Readiness is tested before either limit,
    // so a map that is ready on the last check still counts.
    for (int frame = 0;; ++frame) {
        // Fetched again every frame, because the manager may appear or go away while the routine
        // waits.
        MapManager* maps = MapManager::Instance();
        const bool ready = maps && maps->HasCurrentLoad() && maps->MapReady();
        Engine::Debug::Log(std::string("Waiting map ready: ") + (ready ? "True" : "False"));
        if (ready) {
            if (onSceneLoaded) onSceneLoaded();
            co_return;
        }
        // The null test has to come first, as the other terms call through the pointer. With a
        // manager present, three stuck checks each start a reload and the fourth one ends the
        // wait.
        const bool stuck = !maps || !maps->HasCurrentLoad() || maps->MapFailed() || !maps->MapLoading();
        // Without a map manager nothing can become ready.
        if (stuck && (reloads >= MaxMapReloads || !maps)) break;
        if (frame >= MaxMapWaitFrames) break;
        if (stuck) {
            Engine::Debug::LogError("Map failed to load");
            ++reloads;
            // The reload was counted before the call, so a LoadMap that throws uses up one of the
            // three tries and the loop goes on to the next frame.
            try {
                maps->LoadMap(SelectedMap());
            } catch (const std::exception& e) {
                Engine::Debug::LogError(e.what());
            }
        }
        co_await Engine::NextFrame();
    }
    // Reached only by the two breaks above, so success never gets here and a give-up is reported
    // once.
    const std::string message = "Map could not be loaded: " + std::string(MapManager::MapName(SelectedMap()));
    Engine::Debug::LogError(message);
    Engine::CrashReporter::RecordNonFatal(message);
    if (onGiveUp) onGiveUp();
}

}  // namespace TulverminkRemaster::Services
