#pragma once
#include <functional>
#include <memory>
#include <string>

#include "PanelTestSupport.h"
#include "Scenes/AccountPanelsBuilder.h"
#include "Scenes/GlobalPanelsBuilder.h"
#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "Services/Localization/LocalizationManager.h"
#include "Services/Localization/NewDataLocalizedStrings.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/LanguageSelectPanelDataGenerator.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/LoginPanelDataGenerator.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/Panels/SettingsPanelDataGenerator.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/SignInPanelDataGenerator.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Backend/BackendTestFixture.h"

namespace AccountPanelsTests {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;

// An account change that covers, then "reloads" nothing: it only counts, so a test sees how
// many changes went through without leaving the menu.
class CountingScenes : public IAccountChangeScenes {
public:
    void CatchScreensForNotDestroyWhenSceneTransfer() override {}
    bool RunAnimationTopToCenter(std::function<void()> onCovered) override {
        onCovered();
        return true;
    }
    bool LoadInitScene(Engine::Component&, std::function<void()>) override {
        ++initSceneLoads;
        return true;
    }
    Engine::Task<void> RunStartupAgain() override { co_return; }
    int initSceneLoads = 0;
};

// A menu of its own: a canvas with a MenuUIManager and its five parents, the five account popups
// built by their builder under its inactive popup parent and prepared as the menu's manager
// prepares its panels, the global panels (the money bar), and the account services of start-up
// (player data, login, sign-up, the applier) talking to the fake backend on 127.0.0.1.
class AccountPanelsTest : public BackendTests::FakeBackendTest {
protected:
    void SetUp() override {
        BackendTests::FakeBackendTest::SetUp();
        ASSERT_TRUE(Engine::Localization::InitializeNow());
        locales = Engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        auto started = locales->Initialize();
        Step(3);
        ASSERT_TRUE(started.IsCompletedSuccessfully());

        MakeController();
        login = std::make_shared<LoginService>();
        login->Initialize();
        signIn = std::make_shared<SignInService>();
        signIn->Initialize();
        applier = Engine::GameObject::Create("Applier")->AddComponent<NewRemoteDataApplier>();
        applier->Initialize();
        NewRemoteDataApplier::SetScenes(&scenes);

        eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        global = Scenes::BuildGlobalPanels();
        Engine::RectTransform* root = Engine::RectTransform::CreateObject("MenuCanvas");
        root->gameObject()->AddComponent<Engine::Canvas>();
        menu = root->gameObject()->AddComponent<UI::MenuUIManager>();
        parents = TestSupport::MakeManagerParents(*menu, root);
        menu->Initialize();
        panels = Scenes::BuildAccountPanels(*parents.inactivePopups);
        generators = std::make_unique<Generators>();
        Prepare(*panels.settingsPanel);
        Prepare(*panels.languageSelectPanel);
        Prepare(*panels.loginPanel);
        Prepare(*panels.signInPanel);
        Prepare(*panels.yesNoPopupPanel);
        Step();
    }
    void TearDown() override {
        NewRemoteDataApplier::SetScenes(nullptr);
        BackendTests::FakeBackendTest::TearDown();
    }

    template <class P>
    void Prepare(P& panel) {
        typename P::DummyDataGenerator placeholder;
        menu->InitializePanel(panel, placeholder.GenerateData());
        TestSupport::UseInstantAnimation(&panel);
    }

    UI::SettingsPanel& Settings() { return *panels.settingsPanel; }
    UI::LoginPanel& Login() { return *panels.loginPanel; }
    UI::SignInPanel& SignUp() { return *panels.signInPanel; }
    UI::YesNoPopupPanel& YesNo() { return *panels.yesNoPopupPanel; }
    UI::LanguageSelectPanel& Language() { return *panels.languageSelectPanel; }

    // Open as the menu opens them: with fresh records of their live generators.
    void OpenSettings() {
        menu->ShowPanelToTop(Settings(), UI::SettingsPanelDataGenerator::Instance()->GenerateData());
        Step();
    }
    void OpenLogin() {
        menu->ShowPanelToTop(Login(), UI::LoginPanelDataGenerator::Instance()->GenerateData());
        Step();
    }
    void OpenSignUp() {
        menu->ShowPanelToTop(SignUp(), UI::SignInPanelDataGenerator::Instance()->GenerateData());
        Step();
    }

    // Drivers: a tap through the hit test, typing (or pasting) into a field, the end of editing.
    bool Click(Engine::Button* button) {
        EXPECT_NE(button, nullptr);
        if (!button) return false;
        const bool reached = eventSystem->Click(*button);
        Step();
        return reached;
    }
    static void Type(Engine::InputField* field, const std::string& text) { field->InsertText(text); }
    static void EndEdit(Engine::InputField* field) { field->EndEdit(); }
    // A drag's touch going up, as the event system ends it.
    static void EndDrag(Engine::Slider* slider) { slider->onEndDrag().Invoke(); }
    // The fake holds a request only once it has arrived; releasing earlier holds nothing.
    bool ReleaseOnceArrived(const std::string& path, int count = 1) {
        const bool arrived = TestSupport::RunUntil([&] { return fake.CountPath(path) >= count; });
        fake.ReleaseHolds();
        return arrived;
    }

    // Frames until nothing is in flight for a few frames, so a reply has been handled.
    bool Replied() { return Settle(); }

    static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static std::string TextOf(const Engine::Text* text) { return text ? text->text() : std::string("(none)"); }
    bool IsOpen(const UI::UIPanelBase& panel) const {
        return panel.transform()->parent() == parents.openPopups->transform() && panel.gameObject()->activeSelf();
    }

    CountingScenes scenes;
    LocalizationManager* locales = nullptr;
    std::shared_ptr<LoginService> login;
    std::shared_ptr<SignInService> signIn;
    NewRemoteDataApplier* applier = nullptr;
    Engine::EventSystem* eventSystem = nullptr;
    Scenes::GlobalPanels global;
    UI::MenuUIManager* menu = nullptr;
    TestSupport::ManagerParents parents{};
    Scenes::AccountPanels panels;

    // The popups' live record makers, registered as start-up registers them.
    struct Generators {
        Generators() {
            useNewPlayerData.Initialize();
            settings.Initialize();
            language.Initialize();
            login.Initialize();
            signIn.Initialize();
        }
        UI::UseNewPlayerDataPanelDataGenerator useNewPlayerData{NewDataLocalizedStrings{}};
        UI::SettingsPanelDataGenerator settings;
        UI::LanguageSelectPanelDataGenerator language;
        UI::LoginPanelDataGenerator login;
        UI::SignInPanelDataGenerator signIn;
    };
    std::unique_ptr<Generators> generators;
};

}  // namespace AccountPanelsTests
