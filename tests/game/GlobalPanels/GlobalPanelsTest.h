/*
 * Builds the global panels over a fresh store and offers short helpers to open the user name
 * popup, fill it in and read what was stored. The services are created with the fixture and
 * started in SetUp, the store's manager before the player controller and both before the panels.
 */
#pragma once
#include <memory>
#include <string>

#include "EngineTest.h"
#include "PanelTestSupport.h"
#include "PersistantKeys.h"
#include "RecordingRemoteSteps.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/PlayerDataController.h"
#include "StorageTempFolder.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace GlobalPanelsTests {

using namespace TulverminkRemaster;

// A component on a root object has no parent, which gives "(root)" instead of a null access.
inline std::string ParentName(const Engine::Component* c) {
    const Engine::Transform* p = c->transform()->parent();
    return p ? p->gameObject()->name() : "(root)";
}

// A first launch on a temp store: the store's manager and the player data controller are live,
// an event system takes the test drivers' taps, and the global canvas is built as start-up does.
class GlobalPanelsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        manager->Initialize("en");
        controller->Initialize();
        eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        global = Scenes::BuildGlobalPanels();
        TestSupport::UseInstantAnimation(global.setUserNamePanel);
        // One frame runs before the test body, so tests start on panels that have been through an
        // update.
        Step();
    }

    UI::SetUserNamePanel& Popup() { return *global.setUserNamePanel; }
    UI::MoneyPanel& Bar() { return *global.moneyPanel; }

    // The callback travels in the panel's data and is empty by default, for tests that do not care
    // about it.
    void OpenPopup(UI::Action callback = {}) {
        global.manager->ShowPanelToTop<UI::SetUserNamePanelData>(Popup(), {std::move(callback)});
        Step();
    }
    // Types `name` and presses Apply through the hit test.
    bool Apply(const std::string& name) {
        // The text is set on the field directly; only the button press goes through the event
        // system. The result tells whether the click landed, not whether the name was accepted.
        Popup().UserNameInputField()->SetText(name);
        const bool clicked = eventSystem->Click(*Popup().ApplyButton());
        Step();
        return clicked;
    }
    bool AgeStored() const { return store->HasKey(PersistantKeys::UserAge); }
    // Gives -1 when no age is stored; AgeStored tells that apart from a stored value.
    int StoredAge() const { return store->GetInt(PersistantKeys::UserAge, -1); }

    // The order of these members matters: each is built from one above it, the store from the
    // folder's path and the manager from the store. Destruction runs the other way, so the folder
    // outlives its users.
    TestSupport::StorageTempFolder temp;
    std::unique_ptr<Engine::PreferenceStore> store = std::make_unique<Engine::PreferenceStore>(temp.Path());
    std::unique_ptr<Services::LocalPersistentDataManager> manager =
        std::make_unique<Services::LocalPersistentDataManager>(*store);
    // Shared with the controller below, so tests can inspect the steps it recorded.
    std::shared_ptr<TestSupport::RecordingRemoteSteps> steps = std::make_shared<TestSupport::RecordingRemoteSteps>();
    std::unique_ptr<Services::PlayerDataController> controller =
        std::make_unique<Services::PlayerDataController>(steps);
    Engine::EventSystem* eventSystem = nullptr;
    Scenes::GlobalPanels global;
};

}  // namespace GlobalPanelsTests
