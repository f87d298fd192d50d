#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "Scenes/GameRunPanels.h"
#include "Scenes/GameScene.h"
#include "Services/Player/Data/NonConsumableItemID.h"
#include "engine/task/Task.h"

namespace Engine {
class PreferenceStore;
}

namespace TulverminkRemaster::Services {
class AdmobService;
class LoginService;
class SignInService;
class LocalPersistentDataManager;
class MapManager;
class PlayerDataController;
class SceneSwitcher;
}  // namespace TulverminkRemaster::Services

namespace TulverminkRemaster::UI {
class GameplayPanelCharacterHud;
}

namespace TulverminkRemaster::Scenes {

// The process-wide services a run stands on, as start-up makes them for the game scene: the
// preference store in the player's data folder, the stored keys, the player record (local only
// until the backend exists), the map manager holding the default map, the ad and scene-switch
// stand-ins, the global canvas with the money bar and the user-name popup, and every panel's
// live data generator. The window and the simulation use it; it lives until the process ends.
class RunStartup {
public:
    RunStartup();
    ~RunStartup();

    // `dataFolder` empty: the player's data folder. `skipTutorial` stores the tutorial as done
    // first (tools that drive whole runs). False with `error` set when the settings, the store or
    // the default map cannot be set up.
    // `map` is the map the map manager loads (the built-in map by default).
    bool Start(const std::filesystem::path& dataFolder, std::string& error, bool skipTutorial = false,
               NonConsumableItemID map = NonConsumableItemID::Map_Default);

    // Builds the game scene with its panels in the active scene and wires the run controller,
    // the HUD and the run's panels. The run starts when the returned scene's initializer is
    // awaited.
    GameScene BuildRun();

    Services::PlayerDataController* Player() const { return _player.get(); }
    Services::SignInService* SignIn() const { return _signIn.get(); }
    Services::LoginService* Login() const { return _login.get(); }

    // The account steps of start-up (the applier, a new player data controller, the sign-up and
    // login services, the ban check), run at start and again after an account change.
    Engine::Task<void> RunAccountSteps();
    Services::AdmobService* Ads() const { return _ads.get(); }

private:
    std::unique_ptr<Engine::PreferenceStore> _store;
    std::unique_ptr<Services::LocalPersistentDataManager> _prefs;
    std::unique_ptr<Services::PlayerDataController> _player;
    std::shared_ptr<Services::SignInService> _signIn;
    std::shared_ptr<Services::LoginService> _login;
    class AccountChange;
    std::unique_ptr<AccountChange> _accountChange;
    std::unique_ptr<Services::AdmobService> _ads;
    struct Generators;
    std::unique_ptr<Generators> _generators;
};

}  // namespace TulverminkRemaster::Scenes
