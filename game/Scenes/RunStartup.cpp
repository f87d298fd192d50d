#include "Scenes/RunStartup.h"

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/GameManager.h"
#include "PersistantKeys.h"
#include "Scenes/BackendStartupSteps.h"
#include "Scenes/EndPanelsBuilder.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Scenes/HudPanelsBuilder.h"
#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "Services/Admob/AdmobService.h"
#include "Services/Audio/AudioManager.h"
#include "Services/Audio/AudioSettings.h"
#include "Services/BackendSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/ContinuePanelDataGenerator.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/GameplayPanelCharacterHud.h"
#include "UI/Panels/GameplayPanelDataGenerator.h"
#include "UI/Panels/HealPanel.h"
#include "UI/Panels/HealPanelDataGenerator.h"
#include "UI/Panels/PausePanel.h"
#include "UI/Panels/PausePanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/task/Tasks.h"
#include "engine/task/Waits.h"

#include <exception>
#include <string>

namespace TulverminkRemaster::Scenes {

// The game scene's live generators; the global ones are made by the global canvas's builder.
struct RunStartup::Generators {
    UI::GameplayPanelDataGenerator gameplay;
    UI::PausePanelDataGenerator pause;
    UI::ContinuePanelDataGenerator continuePanel;
    UI::DeadPanelDataGenerator dead;
    UI::HealPanelDataGenerator heal;
};

// Until the init scene and its step table exist, an account change re-runs the account steps
// of start-up in place: there is no loading panel to cover with and no init scene to reload.
class RunStartup::AccountChange final : public Services::IAccountChangeScenes {
public:
    explicit AccountChange(RunStartup& startup) : _startup(startup) {}
    void CatchScreensForNotDestroyWhenSceneTransfer() override {}
    bool RunAnimationTopToCenter(std::function<void()>) override { return false; }
    // The "load" ends in the next frame, so that nothing runs start-up again inside the caller's
    // own call.
    bool LoadInitScene(Engine::Component& runner, std::function<void()> onLoaded) override {
        Engine::Tasks::Run(runner, NextFrameThen(std::move(onLoaded)));
        return true;
    }
    Engine::Task<void> RunStartupAgain() override { return _startup.RunAccountSteps(); }

private:
    static Engine::Task<void> NextFrameThen(std::function<void()> action) {
        co_await Engine::NextFrame();
        action();
    }
    RunStartup& _startup;
};

RunStartup::RunStartup() = default;
RunStartup::~RunStartup() {
    Services::NewRemoteDataApplier::SetScenes(nullptr);
    if (_store) _store->Flush();
}

Engine::Task<void> RunStartup::RunAccountSteps() {
    BackendStartupSteps::InitializeNewRemoteDataApplier();
    _player = BackendStartupSteps::InitializePlayerDataController();
    _signIn = BackendStartupSteps::InitializeSignInService();
    _login = BackendStartupSteps::InitializeLoginService();
    return BackendStartupSteps::InitializeUserBanControl();
}

bool RunStartup::Start(const std::filesystem::path& dataFolder, std::string& error, bool skipTutorial,
                       NonConsumableItemID map) {
    if (!LoadGameSceneSettings()) {
        error = "the shipped settings could not be loaded";
        return false;
    }
    // The window and the simulation have no frame yet: the tables are read at once. A failure
    // leaves the keys shown in place of the texts.
    Engine::Localization::InitializeNow();
    const std::filesystem::path folder =
        dataFolder.empty() ? Engine::DataFolder::Resolve(Services::LocalPersistentDataManager::DataFolderName)
                           : dataFolder;
    // The player record is never left to a fresh one while the last good copy still holds it.
    _store = std::make_unique<Engine::PreferenceStore>(
        folder, std::vector<std::string>{std::string(PersistantKeys::LocalPlayer)});
    _prefs = std::make_unique<Services::LocalPersistentDataManager>(*_store);
    _prefs->Initialize("en");
    if (skipTutorial) _prefs->SetTutorialCompleted();
    // A tool or test may have registered its own address; otherwise the shipped file. A broken
    // file is logged and leaves the game offline.
    if (!Services::BackendSettings::HasInstance()) BackendStartupSteps::RegisterBackendSettings();
    _accountChange = std::make_unique<AccountChange>(*this);
    Services::NewRemoteDataApplier::SetScenes(_accountChange.get());
    // The ban check goes on by itself; nothing here waits for it.
    RunAccountSteps().Forget();
    _ads = std::make_unique<Services::AdmobService>();
    _ads->Initialize();

    Engine::Scene* persistent = Engine::SceneManager::PersistentScene();
    // A missing or broken file is logged; the manager then plays no clip.
    Services::AudioSettings::LoadAndInitialize();
    Services::AudioManagerData audio;
    audio.IsMusicActive = _prefs->IsMusicActive();
    audio.IsSfxActive = _prefs->IsSfxActive();
    audio.MusicVolume = _prefs->GetMusicVolume();
    audio.SfxVolume = _prefs->GetSfxVolume();
    Engine::GameObject::Create("AudioManager", persistent)->AddComponent<Services::AudioManager>()->Initialize(audio);
    Engine::GameObject::Create("SceneSwitcher", persistent)->AddComponent<Services::SceneSwitcher>()->Initialize();
    auto* maps = Engine::GameObject::Create("MapManager", persistent)->AddComponent<Services::MapManager>();
    maps->Initialize();
    try {
        maps->LoadMap(map);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!maps->MapReady()) {
        error = "Map could not be loaded: " + std::string(Services::MapManager::MapName(map));
        return false;
    }

    BuildGlobalPanels();
    // In start-up's order: end of run, pause, HUD, continue, heal.
    _generators = std::make_unique<Generators>();
    _generators->dead.Initialize();
    _generators->pause.Initialize();
    _generators->gameplay.Initialize();
    _generators->continuePanel.Initialize();
    _generators->heal.Initialize();
    return true;
}

GameScene RunStartup::BuildRun() { return BuildGameSceneWithPanels(); }

}  // namespace TulverminkRemaster::Scenes
