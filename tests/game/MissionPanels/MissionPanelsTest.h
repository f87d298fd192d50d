/*
 * Fixture for tests that open the tasks panel and tap its rows without building the whole menu
 * scene. SetUp wires controller, event system, money bar, menu manager and panel together, and
 * leaves the panel registered but not yet opened. A test stores and loads its missions first, then
 * calls Open, which generates the panel's data from the state at that moment. Goals and Row read
 * the rows as they stand now.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../Missions/MissionTest.h"
#include "PanelTestSupport.h"
#include "RecordingRemoteSteps.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Scenes/TasksPanelBuilder.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/Panels/MainMenu/TaskComponent.h"
#include "UI/Panels/MainMenu/TasksPanel.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace MissionPanelsTests {

using namespace TulverminkRemaster;
using MissionTests::MissionTest;

// The tasks panel on a fixture canvas of its own: a menu manager with its five parents, the
// global money bar, a player data controller on the temp store, and an event system for taps.
class TasksPanelTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        // The controller is constructed along with the fixture, before any SetUp, so its
        // initialisation waits until the base SetUp has run.
        controller->Initialize();
        eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        global = Scenes::BuildGlobalPanels();
        Engine::RectTransform* canvas = Engine::RectTransform::CreateObject("SceneCanvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(0);
        menu = canvas->gameObject()->AddComponent<UI::MenuUIManager>();
        // The manager gets its parents before Initialize, and the panel is built under the
        // inactive one.
        parents = TestSupport::MakeManagerParents(*menu, canvas);
        menu->Initialize();
        panel = Scenes::BuildTasksPanel(*parents.inactivePanels);
        // Dummy data serves for registration only; Open supplies the real list.
        menu->InitializePanel<UI::TasksPanelData>(*panel, UI::TasksPanelDummyGenerator{}.GenerateData());
        generator.Initialize();
        Step();
    }

    void Open() {
        menu->ShowPanelToTop(*panel, generator.GenerateData(), {}, true);
        Step();
    }
    // Goal texts from the first row to the last, which lets a test check order and content in one
    // comparison.
    std::vector<std::string> Goals() const {
        std::vector<std::string> goals;
        for (UI::TaskComponent* row : panel->Rows()) goals.push_back(row->GoalText()->text());
        return goals;
    }
    // Throws when there is no such row. A claim refills the panel with new rows, so fetch the row
    // again afterwards instead of keeping the pointer.
    UI::TaskComponent* Row(std::size_t i) const { return panel->Rows().at(i); }

    // Must stay declared above the controller, whose initialiser takes it: members are initialised
    // in declaration order.
    std::shared_ptr<TestSupport::RecordingRemoteSteps> steps = std::make_shared<TestSupport::RecordingRemoteSteps>();
    std::unique_ptr<Services::PlayerDataController> controller =
        std::make_unique<Services::PlayerDataController>(steps);
    Engine::EventSystem* eventSystem = nullptr;
    Scenes::GlobalPanels global;
    UI::MenuUIManager* menu = nullptr;
    TestSupport::ManagerParents parents{};
    UI::TasksPanel* panel = nullptr;
    UI::TasksPanelDataGenerator generator;
};

}  // namespace MissionPanelsTests
