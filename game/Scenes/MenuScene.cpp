#include "Scenes/MenuScene.h"

#include "Scenes/UIBuild.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

void MenuInitializer::SetParts(UI::MenuUIManager* manager, Engine::GameObject* playPanel, Engine::Button* play) {
    _manager = manager;
    _playPanel = playPanel;
    _play = play;
}

void MenuInitializer::Initialize() {
    if (UI::MenuUIManager* manager = _manager.Get()) manager->Initialize();
    if (Engine::Button* play = _play.Get()) {
        play->onClick().RemoveAllListeners();
        play->onClick().AddListener(*this, [this] { OnPlay(); });
    }
    if (Engine::GameObject* panel = _playPanel.Get()) panel->SetActive(true);
}

void MenuInitializer::OnPlay() {
    Services::SceneSwitcher* switcher = Services::SceneSwitcher::Instance();
    if (!switcher) {
        Engine::Debug::LogError("MenuInitializer: there is no SceneSwitcher");
        return;
    }
    // A second tap while the switch runs is the switcher's to refuse; the map is not asked again.
    if (switcher->IsSwitching()) {
        switcher->SwitchToGameplay();
        return;
    }
    Services::MapManager* maps = Services::MapManager::Instance();
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (maps) maps->LoadMap(player ? player->GetSelectedMapID() : NonConsumableItemID::Map_Default);
    switcher->SwitchToGameplay();
}

MenuInitializer* BuildMenuScene() {
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("MenuCanvas");
    root->gameObject()->AddComponent<Engine::Canvas>();
    auto* manager = root->gameObject()->AddComponent<UI::MenuUIManager>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();

    Engine::RectTransform* panel = FullScreen("PlayPanel", root);
    AddImage(panel, Engine::Color(0.12f, 0.14f, 0.2f, 1), false);
    AddText(Anchored("Title", panel, {0.5f, 0.5f}, {0, 420}, {900, 160}), "Tulvermink", 96);
    Engine::Button* play = MakeButton("PlayButton", panel, {0.5f, 0.5f}, {0, -120}, {520, 180}, "Play");
    panel->gameObject()->SetActive(false);

    auto* initializer = Engine::GameObject::Create("MenuInitializer")->AddComponent<MenuInitializer>();
    initializer->SetParts(manager, panel->gameObject(), play);
    return initializer;
}

void RegisterMenuScene() {
    Engine::SceneManager::RegisterScene(MenuSceneBuildIndex, "Menu", [](Engine::Scene&) { BuildMenuScene(); });
}

}  // namespace TulverminkRemaster::Scenes
