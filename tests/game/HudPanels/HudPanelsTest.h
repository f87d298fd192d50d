/*
 * Starts every HUD test in a live game with the HUD already open on top and the other panels in
 * place. SetUp builds the canvas and panels, wires them to the manager, prepares the generators
 * and the run controller, and shows the HUD last, since showing needs all of these. Tests then
 * click buttons and judge the outcome by where a panel sits, whether it is active, whether the run
 * timer still fires and how often the game-ended event was raised.
 */
#pragma once
#include <string>

#include "EngineTest.h"
#include "GameEvents.h"
#include "Gameplay/GameManager.h"
#include "PanelTestSupport.h"
#include "Scenes/HudPanelsBuilder.h"
#include "Services/Timer/PausableTimerManager.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/GameplayPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/Panels/PausePanel.h"
#include "UI/Panels/PausePanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace HudPanelsTests {

// A game canvas with its event system and GameUIManager, the HUD and the pause popup as the scene
// builds them, a bare end-of-run panel and money bar, the live generators, the run controller (with
// no run systems: a pausable timer shows whether the game is paused) and a three-frame animation
// for the popup.
class HudPanelsTest : public TestSupport::EngineTest {
protected:
    using GameplayPanel = TulverminkRemaster::UI::GameplayPanel;
    using PausePanel = TulverminkRemaster::UI::PausePanel;

    void SetUp() override {
        EngineTest::SetUp();
        // The event is static, so handlers left from elsewhere are dropped before this fixture
        // adds its counter.
        TulverminkRemaster::GameEvents::GameEnded.Clear();
        TulverminkRemaster::GameEvents::GameEnded.Subscribe([this] { ++gameEnded; });

        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        canvas = Engine::RectTransform::CreateObject("GameCanvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        manager = canvas->gameObject()->AddComponent<TulverminkRemaster::UI::GameUIManager>();
        parents = TestSupport::MakeManagerParents(*manager, canvas);
        // Not given to any panel here; a test that wants to see the states during an animation
        // puts it on the popup itself.
        slow = Engine::GameObject::Create("Animations")->AddComponent<TestSupport::FramesPanelAnimation>(3);

        // The HUD and the dead panel wait under the inactive panels and the pause panel under the
        // inactive popups. IsHidden checks for these places by name.
        hud = TulverminkRemaster::Scenes::BuildGameplayPanel(parents.inactivePanels->transform());
        pause = TulverminkRemaster::Scenes::BuildPausePanel(parents.inactivePopups->transform());
        TestSupport::UseInstantAnimation(pause);
        dead = TestSupport::MakeFullScreenRect("DeadPanel", parents.inactivePanels)
                   ->gameObject()
                   ->AddComponent<TulverminkRemaster::UI::DeadPanel>();
        manager->SetGameplayPanel(hud);
        manager->SetPausePanel(pause);
        manager->SetDeadPanel(dead);

        // The money bar has its own parent and is not passed to the manager by a setter; it is
        // initialized directly further down.
        money = TestSupport::MakeFullScreenRect("MoneyPanel", parents.money)
                    ->gameObject()
                    ->AddComponent<TulverminkRemaster::UI::MoneyPanel>();

        pauseGenerator.Initialize();
        gameplayGenerator.Initialize();
        deadGenerator.Initialize();
        moneyGenerator.Initialize();

        Engine::GameObject* flow = Engine::GameObject::Create("GameFlow");
        game = flow->AddComponent<TulverminkRemaster::Gameplay::GameManager>();
        // Set before the manager is initialized and the HUD shown, so code that asks for the
        // current run finds this one.
        TulverminkRemaster::Gameplay::GameManager::SetInstance(game);
        timers = flow->AddComponent<TulverminkRemaster::Services::PausableTimerManager>();
        timers->Initialize();

        // The manager must be initialized before the first panel is shown. The closing step lets
        // the HUD go through one frame before the test body.
        manager->Initialize();
        manager->InitializePanel<TulverminkRemaster::UI::MoneyPanelData>(*money, {});
        manager->ShowPanelToTop<TulverminkRemaster::UI::GameplayPanelData>(*hud, gameplayGenerator.GenerateData());
        Step();
    }

    // The base class cleans up first, and the event is cleared after it, because the counter's
    // handler captures this fixture.
    void TearDown() override {
        EngineTest::TearDown();
        TulverminkRemaster::GameEvents::GameEnded.Clear();
    }

    // A timer of `seconds` that stands still while the game is paused.
    void StartRunTimer(float seconds) {
        // Clears the result of an earlier timer. All timers started here set the same flag, so a
        // test should have one running at a time.
        timerFired = false;
        timers->AddNewTimer([this] { timerFired = true; }, seconds);
    }

    static std::string ParentName(const Engine::Component* c) {
        const Engine::Transform* p = c->transform()->parent();
        return p ? p->gameObject()->name() : "(root)";
    }
    // Open on top means the right parent, active, and last among its siblings: of three children
    // the index must be 2. The parent's name is compared first, so for a root object, named
    // "(root)" here, the later parent access is not reached.
    static bool IsOpenOnTop(const Engine::Component* c, const char* parent) {
        const Engine::Transform* t = c->transform();
        return ParentName(c) == parent && c->gameObject()->activeSelf() &&
               t->GetSiblingIndex() == t->parent()->childCount() - 1;
    }
    // The parent counts as well as the active flag, so a panel switched off but left among the
    // open ones is not hidden by this rule.
    static bool IsHidden(const Engine::Component* c, const char* parent) {
        return ParentName(c) == parent && !c->gameObject()->activeSelf();
    }
    // Passes on whether the event system delivered the click, which lets a test check that a
    // covered button cannot be pressed.
    static bool Click(Engine::Button* button) { return Engine::EventSystem::current()->Click(*button); }

    Engine::RectTransform* canvas = nullptr;
    TulverminkRemaster::UI::GameUIManager* manager = nullptr;
    TestSupport::ManagerParents parents{};
    TestSupport::FramesPanelAnimation* slow = nullptr;
    GameplayPanel* hud = nullptr;
    PausePanel* pause = nullptr;
    TulverminkRemaster::UI::DeadPanel* dead = nullptr;
    TulverminkRemaster::UI::MoneyPanel* money = nullptr;
    TulverminkRemaster::UI::PausePanelDataGenerator pauseGenerator;
    TulverminkRemaster::UI::GameplayPanelDataGenerator gameplayGenerator;
    TulverminkRemaster::UI::DeadPanelDataGenerator deadGenerator;
    TulverminkRemaster::UI::MoneyPanelDataGenerator moneyGenerator;
    // These components live on the "GameFlow" object, which owns them; the fixture only points to
    // them.
    TulverminkRemaster::Gameplay::GameManager* game = nullptr;
    TulverminkRemaster::Services::PausableTimerManager* timers = nullptr;
    // Set by the timer's callback; still false after more than the timer's seconds, it shows that
    // the game was paused.
    bool timerFired = false;
    // Counts rather than flags, so an event raised twice is noticed.
    int gameEnded = 0;
};

}  // namespace HudPanelsTests
