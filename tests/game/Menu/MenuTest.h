#pragma once
#include <string>
#include <vector>

#include "GameRunTest.h"
#include "Menu/MenuCharacter.h"
#include "Menu/MenuInitializer.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Scenes/LoadingPanelBuilder.h"
#include "Scenes/MenuScene.h"
#include "Services/Audio/AudioManager.h"
#include "Services/Audio/AudioSettings.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/Components/GoButton.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/MainMenu/CharacterPanel.h"
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporter.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace MenuTests {

namespace UI = TulverminkRemaster::UI;
namespace Services = TulverminkRemaster::Services;
namespace Scenes = TulverminkRemaster::Scenes;
namespace Menu = TulverminkRemaster::Menu;
using TulverminkRemaster::BuyType;
using TulverminkRemaster::NonConsumableItemID;
using Kind = TestSupport::RecordingRemoteSteps::Kind;

// The menu scene as the game builds it, over the run's services (a store on a temp folder, the
// player data controller over recording remote steps, the map manager holding the default map,
// the scene switcher), the loading cover, the global money bar and the live record makers. Every
// tap goes through the hit test.
class MenuTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        if (tutorialCompleted) prefs->SetTutorialCompleted();
        Maps();
        Engine::GameObject::Create("UtilitiesMono", Engine::SceneManager::PersistentScene())
            ->AddComponent<TulverminkRemaster::Utilities::UtilitiesMono>()
            ->Initialize();
        loading = Scenes::BuildLoadingPanel().panel;
        loading->RunAnimationCenterToBottom({});
        global = Scenes::BuildGlobalPanels();
        Engine::Tweens::KillAll(true);
        if (!Services::AudioSettings::LoadAndInitialize().asset) throw std::runtime_error("no AudioSettings");
        Engine::GameObject::Create("AudioManager", Engine::SceneManager::PersistentScene())
            ->AddComponent<Services::AudioManager>()
            ->Initialize(Services::AudioManagerData{});
        mainMenuGenerator.Initialize();
        characterGenerator.Initialize();
        Engine::Analytics::Clear();
        Engine::CrashReporter::Clear();
    }

    void TearDown() override {
        menu = {};
        GameRunTest::TearDown();
    }

    // Builds the menu scene and runs its initializer, then lets every opening movement end.
    void OpenMenu() {
        menu = Scenes::BuildMenuScene();
        menu.initializer->Initialize();
        Step(90);
    }

    UI::MainMenuPanel& MainMenu() const { return *menu.uiManager->GetMainMenuPanel(); }
    UI::CharacterPanel& Characters() const { return *menu.uiManager->GetCharacterPanel(); }

    static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }

    // A tap on `control` as a player makes it: true when the hit test reached it.
    static bool Tap(Engine::Selectable* control) {
        return control && Engine::EventSystem::current()->Click(*control);
    }
    // The shown style's button of a purchase button.
    static Engine::Button* PayButton(UI::PurchaseButton* purchase) {
        for (Engine::Button* b : purchase->gameObject()->GetComponentsInChildren<Engine::Button>(false))
            if (b->gameObject()->activeInHierarchy()) return b;
        return nullptr;
    }
    // The shown style's name ("PurchaseByCoinButtonCoin", ...), which says its currency.
    static std::string ShownStyle(UI::PurchaseButton* purchase) {
        Engine::Button* b = PayButton(purchase);
        return b ? b->gameObject()->name() : std::string();
    }

    // The purchase effects alive now.
    static int Bursts() {
        int n = 0;
        for (const Engine::Canvas* c : Engine::FindObjectsOfType<Engine::Canvas>(true))
            n += c->gameObject()->name() == "PurchaseBurst" && !c->gameObject()->IsMarkedForDestroy();
        return n;
    }

    // The purchase sounds played so far.
    static int BuyPlays() {
        int n = 0;
        for (const auto& p : Engine::Audio::Recorder().Plays())
            n += !p.loop && p.clip == Services::AudioSettings::Instance()->BuyMusic().get();
        return n;
    }

    int Count(Kind kind) const {
        int n = 0;
        for (Kind k : remoteSteps->Kinds()) n += k == kind;
        return n;
    }
    int DesignEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : Engine::Analytics::DesignEvents()) n += e.name == name;
        return n;
    }
    // Whether the cover is down over the screen.
    bool Covered() const {
        const Engine::Transform* front = loading->transform()->Find("FrontPanel");
        return front->gameObject()->GetComponent<Engine::RectTransform>()->position().y > -1000;
    }

    // Whether SetUp marks the tutorial run as done.
    bool tutorialCompleted = true;
    UI::LoadingPanel* loading = nullptr;
    Scenes::GlobalPanels global;
    UI::MainMenuPanelDataGenerator mainMenuGenerator;
    UI::CharacterPanelDataGenerator characterGenerator;
    Scenes::MenuScene menu;
};

}  // namespace MenuTests
