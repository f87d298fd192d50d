/*
 * Gives the end-panel tests one running game scene, rebuilt for each test, and the helpers that
 * drive and read it. SetUp goes from data and services, through the run's components and the
 * generators, to the canvas, and only then subscribes the recorders, so the journal starts empty.
 * A test opens a panel, clicks through the event system, steps frames, and then reads the journal,
 * the balance or the panel's parent. Scene components are held as plain pointers, while the
 * services are owned here and released by TearDown.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameEvents.h"
#include "GameRunTest.h"
#include "GlobalData.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/GameManager.h"
#include "PanelTestSupport.h"
#include "RecordingRemoteSteps.h"
#include "Scenes/EndPanelsBuilder.h"
#include "Services/Admob/AdmobService.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "Scenes/LoadingPanelBuilder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "engine/tween/Tweens.h"
#include "StorageTempFolder.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/ContinuePanelDataGenerator.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/HealPanel.h"
#include "UI/Panels/HealPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporter.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace EndPanelsTests {

namespace UI = TulverminkRemaster::UI;
namespace Services = TulverminkRemaster::Services;
using TulverminkRemaster::BuyType;
using TulverminkRemaster::GameEvents;
using Kind = TestSupport::RecordingRemoteSteps::Kind;

// The events are static and outlive a test, while the fixture's handlers capture `this`. Clearing
// them before and after each test keeps a handler from running on a fixture that is gone.
inline void ClearGameEvents() {
    GameEvents::GameContinuedAfterDead.Clear();
    GameEvents::GameStarted.Clear();
    GameEvents::MoneySpend.Clear();
    GameEvents::AdWatched.Clear();
    GameEvents::GameEnded.Clear();
}

// The game scene's UI as the scene builds it (the three end panels from their builders, a money
// bar) over the run's services: a store on a temp folder, the player data controller over
// recording remote steps, the ad and scene-switcher stand-ins, a run controller whose panel calls
// are recorded, and the live generators. Every event of interest goes to one journal, in order.
class EndPanelsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ClearGameEvents();
        journal.clear();
        runPanels.Clear();
        // Loaded before any service, generator or panel exists, so that nothing built below can
        // read settings left by an earlier test.
        TulverminkRemaster::GlobalData::LoadAndInitialize(
            R"({"_continueWithMoney":0,"_continueAmount":100,"_maxContinueCount":5,"_continuePanelTimer":3})", "test");

        temp = std::make_unique<TestSupport::StorageTempFolder>();
        store = std::make_unique<Engine::PreferenceStore>(temp->Path());
        prefs = std::make_unique<Services::LocalPersistentDataManager>(*store);
        prefs->Initialize("en");
        remoteSteps = std::make_shared<TestSupport::RecordingRemoteSteps>();
        // The same recorder object is shared with the controller, so a test can read through
        // `remoteSteps` what the controller sent.
        player = std::make_unique<Services::PlayerDataController>(remoteSteps);
        player->Initialize();
        ads = std::make_unique<Services::AdmobService>();
        ads->Initialize();
        switcher = Engine::GameObject::Create("SceneSwitcher", Engine::SceneManager::PersistentScene())
                       ->AddComponent<Services::SceneSwitcher>();
        switcher->Initialize();
        // The loading screen, already uncovered, so the switcher has its cover to run.
        TulverminkRemaster::Scenes::BuildLoadingPanel().panel->RunAnimationCenterToBottom({});
        // Run straight after the animation is started, so setup steps no frames for it.
        Engine::Tweens::KillAll(true);

        Engine::GameObject* run = Engine::GameObject::Create("Run");
        game = run->AddComponent<TulverminkRemaster::Gameplay::GameManager>();
        TulverminkRemaster::Gameplay::GameManager::SetInstance(game);
        game->SetPanels(&runPanels);
        collectables = run->AddComponent<TulverminkRemaster::Gameplay::Character::CharacterCollectableManager>();
        collectables->Initialize();
        // No panel gets this animation here; it stands ready for tests that need a panel to take
        // several frames, since the panels below are set to the instant one.
        slow = run->AddComponent<TestSupport::FramesPanelAnimation>(3);

        continueGenerator.Initialize();
        deadGenerator.Initialize();
        healGenerator.Initialize();
        moneyGenerator.Initialize();

        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        canvas = Engine::RectTransform::CreateObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        manager = canvas->gameObject()->AddComponent<UI::GameUIManager>();
        parents = TestSupport::MakeManagerParents(*manager, canvas);

        // Each panel is built under the inactive parent of its kind: the continue panel is a
        // popup, the dead and heal panels are full panels. IsOpen relies on them leaving that
        // parent when shown.
        continuePanel = TulverminkRemaster::Scenes::BuildContinuePanel(parents.inactivePopups->transform());
        TestSupport::UseInstantAnimation(continuePanel);
        deadPanel = TulverminkRemaster::Scenes::BuildDeadPanel(parents.inactivePanels->transform());
        TestSupport::UseInstantAnimation(deadPanel);
        healPanel = TulverminkRemaster::Scenes::BuildHealPanel(parents.inactivePanels->transform());
        TestSupport::UseInstantAnimation(healPanel);
        manager->SetContinuePanel(continuePanel);
        manager->SetDeadPanel(deadPanel);
        manager->SetHealPanel(healPanel);

        // The money bar is put together by hand and initialized directly with empty data, where
        // the three end panels are handed over through the manager's setters before its
        // Initialize.
        auto* moneyRect = TestSupport::MakeFullScreenRect("MoneyPanel", parents.money);
        money = moneyRect->gameObject()->AddComponent<UI::MoneyPanel>();
        money->SetCoinText(TestSupport::MakeFullScreenRect("Coin", moneyRect)->gameObject()->AddComponent<Engine::Text>());
        money->SetGemText(TestSupport::MakeFullScreenRect("Gem", moneyRect)->gameObject()->AddComponent<Engine::Text>());
        manager->InitializePanel(*money, UI::MoneyPanelData{});

        manager->Initialize();

        // Subscribed last, so events raised by the setup itself leave no lines in the journal.
        GameEvents::GameEnded.Subscribe([this] { journal.push_back("GameEnded"); });
        GameEvents::GameContinuedAfterDead.Subscribe([this] {
            // The counters are read inside the handler, so the line proves what was already done
            // when the event fired. "continued=1 mapContinued=1" means the run had counted the
            // continue and the analytics event had been sent before the listeners ran.
            journal.push_back("GameContinuedAfterDead continued=" + std::to_string(game->ContinuedAmount()) +
                              " mapContinued=" + std::to_string(DesignEventCount(":MapContinued")));
        });
        GameEvents::AdWatched.Subscribe([this] { journal.push_back("AdWatched"); });
        GameEvents::MoneySpend.Subscribe([this](BuyType type, int amount) {
            journal.push_back("MoneySpend " + std::to_string(static_cast<int>(type)) + " " + std::to_string(amount));
        });
        // Records which panels were still active at the moment the HUD came back, which can no
        // longer be seen once later frames have run.
        runPanels.onShowGameplay = [this] {
            journal.push_back("ShowGameplayPanel mapContinued=" + std::to_string(DesignEventCount(":MapContinued")) +
                              " heal=" + (healPanel->gameObject()->activeSelf() ? "1" : "0") +
                              " money=" + (money->gameObject()->activeSelf() ? "1" : "0"));
        };
    }

    // The base class goes first, while the services still exist. The services then go in the
    // reverse of their creation order, ending with the folder the store was opened on.
    void TearDown() override {
        EngineTest::TearDown();
        ClearGameEvents();
        ads.reset();
        player.reset();
        remoteSteps.reset();
        prefs.reset();
        store.reset();
        temp.reset();
    }

    // A fresh start inside one test, for tables whose cases each need a run of their own.
    void Restart() {
        // Both calls are virtual, so a test class that overrides SetUp or TearDown gets its own
        // versions here. Pointers a test took before the call must be fetched again.
        TearDown();
        SetUp();
    }

    // The run panels' calls, with a hook on the HUD's return so tests see the state at that moment.
    class RunPanels : public TestSupport::RecordingRunPanels {
    public:
        // The call is recorded before the hook runs, so the hook already finds it among the
        // recorded calls.
        void ShowGameplayPanel() override {
            RecordingRunPanels::ShowGameplayPanel();
            if (onShowGameplay) onShowGameplay();
        }
        // May be empty; the call is then just recorded.
        std::function<void()> onShowGameplay;
    };

    // Compares the whole name, so the leading colon in ":MapContinued" is part of what must match.
    static int DesignEventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : Engine::Analytics::DesignEvents()) n += e.name == name ? 1 : 0;
        return n;
    }

    // The run's death as the run controller shows it: the money bar, then the continue offer.
    void OpenContinuePanel() {
        // The money bar goes up first, as in the real flow. A failed ASSERT leaves only this
        // helper, and the calling test carries on.
        manager->ShowMoneyPanel(moneyGenerator.GenerateData());
        ASSERT_TRUE(UI::ContinuePanel::ShowOnTop());
    }

    bool Click(Engine::Button* button) { return Engine::EventSystem::current()->Click(*button); }
    // Finds the style object by its name, so the lookup depends on the builder keeping a direct
    // "CoinStyle" child.
    Engine::Button* PayButton() {
        // The coin style of the pay button: its object carries the button.
        return continuePanel->PurchaseButtonGem()->transform()->Find("CoinStyle")->gameObject()->GetComponent<Engine::Button>();
    }
    // Being active is not enough: the panel must also sit directly under one of the two open
    // parents. The money bar does not count as open while it stays under `parents.money`.
    bool IsOpen(const UI::UIPanelBase* panel) const {
        const Engine::Transform* parent = panel->transform()->parent();
        return panel->gameObject()->activeSelf() &&
               (parent == parents.openPopups->transform() || parent == parents.openPanels->transform());
    }
    // Steps frames until `done` holds, at most `frames` of them; true when it held.
    template <class F>
    bool StepUntil(F done, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. With `frames` at 2 it is tested up to three times around two
        // steps.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    int Balance() const { return player->GetCoin(); }
    // Counts the lines that begin with `line`, so "MoneySpend" finds "MoneySpend 0 100" whatever
    // its values. A cut-off number matches too: "MoneySpend 1" would also count a line starting
    // "MoneySpend 10".
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : journal) n += l.rfind(line, 0) == 0 ? 1 : 0;
        return n;
    }

    // Declared in creation order, so even without TearDown the members would be destroyed from the
    // ads back to the folder.
    std::unique_ptr<TestSupport::StorageTempFolder> temp;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Services::LocalPersistentDataManager> prefs;
    std::shared_ptr<TestSupport::RecordingRemoteSteps> remoteSteps;
    std::unique_ptr<Services::PlayerDataController> player;
    std::unique_ptr<Services::AdmobService> ads;
    // This and the other raw pointers belong to game objects in the scene; the fixture never
    // deletes them, and SetUp assigns them anew.
    Services::SceneSwitcher* switcher = nullptr;
    TulverminkRemaster::Gameplay::GameManager* game = nullptr;
    TulverminkRemaster::Gameplay::Character::CharacterCollectableManager* collectables = nullptr;
    TestSupport::FramesPanelAnimation* slow = nullptr;
    RunPanels runPanels;

    UI::ContinuePanelDataGenerator continueGenerator;
    UI::DeadPanelDataGenerator deadGenerator;
    UI::HealPanelDataGenerator healGenerator;
    UI::MoneyPanelDataGenerator moneyGenerator;

    Engine::RectTransform* canvas = nullptr;
    UI::GameUIManager* manager = nullptr;
    TestSupport::ManagerParents parents{};
    UI::ContinuePanel* continuePanel = nullptr;
    UI::DeadPanel* deadPanel = nullptr;
    UI::HealPanel* healPanel = nullptr;
    UI::MoneyPanel* money = nullptr;
    // Lines are an event name followed by its values, separated by spaces, which is the form Count
    // matches by prefix.
    std::vector<std::string> journal;
};

}  // namespace EndPanelsTests
