#include "Scenes/RunStartup.h"

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/GameManager.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Scenes/HudPanelsBuilder.h"
#include "PersistantKeys.h"
#include "Services/Admob/AdmobService.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/LocalOnlyRemoteSteps.h"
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
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/PausePanel.h"
#include "UI/Panels/PausePanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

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

RunStartup::RunStartup() = default;
RunStartup::~RunStartup() {
    if (_store) _store->Flush();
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
    _remote = std::make_shared<Services::LocalOnlyRemoteSteps>();
    _player = std::make_unique<Services::PlayerDataController>(_remote);
    _player->Initialize();
    _ads = std::make_unique<Services::AdmobService>();
    _ads->Initialize();

    Engine::Scene* persistent = Engine::SceneManager::PersistentScene();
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

namespace TulverminkRemaster::Scenes {

void RunStartup::RegisterRunScene(std::function<void(const GameScene&)> built) {
    Engine::SceneManager::RegisterScene(GameSceneBuildIndex, "Game", [this, built](Engine::Scene&) {
        const GameScene scene = BuildRun();
        if (built) built(scene);
    });
}

void RunStartup::RestartRun() {
    UI::MoneyPanel* bar = UI::MoneyPanel::Instance();
    UI::GlobalUIManager* global = UI::GlobalUIManager::Instance();
    if (bar && global && global->MoneyParent()) bar->transform()->SetParent(global->MoneyParent(), false);
    Engine::SceneManager::LoadScene(GameSceneBuildIndex);
}

bool RunStartup::Flush() { return _store ? _store->Flush() : true; }

}  // namespace TulverminkRemaster::Scenes
