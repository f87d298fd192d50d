#pragma once
#include <functional>

#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

// Loads a scene by build index with its activation held back until the load reports 0.9, then
// calls back once it is in place. The game scene also waits for the selected map's sections:
// a failed map (or none asked for) is loaded again, and after 3 reloads or 1800 frames the wait
// gives up with one report. A persistent service of the init scene; the routines run on the
// caller's object, so they survive the scene they unload.
class SceneTransitionController : public Engine::Component,
                                  public Engine::InstanceSlot<SceneTransitionController, General::SingleObjectRule> {
public:
    using Callback = std::function<void()>;

    static constexpr int MaxMapReloads = 3;
    static constexpr int MaxMapWaitFrames = 1800;

    // Single-object rule; the object survives scene loads.
    void Initialize();
    void SetSceneIndices(int initScene, int mainMenu, int gameScene);
    int InitSceneIndex() const { return _initSceneIndex; }
    int MainMenuIndex() const { return _mainMenuIndex; }
    int GameSceneIndex() const { return _gameSceneIndex; }

    Engine::Task<> LoadMainMenu(Callback onSceneLoaded);
    Engine::Task<> LoadInitScene(Callback onSceneLoaded);
    // Waits 2 frames, starts the load, polls it every 4 frames (allowing activation from 0.9 on)
    // and calls back 4 frames after the poll that finds it done.
    static Engine::Task<> LoadScene(int sceneIndex, Callback onSceneLoaded);
    // The game scene, polled every frame, then the map wait. `onGiveUp` runs instead of the
    // callback when the map never becomes ready.
    Engine::Task<> LoadGameScene(Callback onSceneLoaded, Callback onGiveUp = {});
    static Engine::Task<> LoadGameScene(int sceneIndex, Callback onSceneLoaded, Callback onGiveUp);

private:
    int _initSceneIndex = 0;
    int _mainMenuIndex = 1;
    int _gameSceneIndex = 2;
};

}  // namespace TulverminkRemaster::Services
