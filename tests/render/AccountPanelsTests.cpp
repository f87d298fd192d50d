// The settings and login popups as the window draws them, in English over the menu's dim.

#include <iostream>
#include <string>

#include "PanelTestSupport.h"
#include "RenderHarness.h"
#include "Scenes/AccountPanelsBuilder.h"
#include "Services/Localization/NewDataLocalizedStrings.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/Panels/SettingsPanelData.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using namespace RenderTestSupport;
using namespace TulverminkRemaster;

namespace {

// Builds a canvas with its menu manager, creates the account popups under the inactive parent and
// hands each one placeholder data, so a test only has to show a popup with its own data and
// compare the frame.
class AccountPanelsRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the panels would be built with no renderer behind them.
        if (HasFatalFailure()) return;
        RenderSettings::LoadAndInitialize();
        Canvas::SetReferenceSize({1080, 1920});
        ASSERT_TRUE(Localization::InitializeNow());
        RectTransform* root = RectTransform::CreateObject("MenuCanvas");
        root->gameObject()->AddComponent<Canvas>();
        menu = root->gameObject()->AddComponent<UI::MenuUIManager>();
        parents = TestSupport::MakeManagerParents(*menu, root);
        menu->Initialize();
        panels = Scenes::BuildAccountPanels(*parents.inactivePopups);
        Prepare(*panels.settingsPanel);
        Prepare(*panels.languageSelectPanel);
        Prepare(*panels.loginPanel);
        Prepare(*panels.signInPanel);
        Prepare(*panels.yesNoPopupPanel);
    }
    // P must have a nested DummyDataGenerator whose GenerateData result is what InitializePanel
    // takes for that panel.
    template <class P>
    void Prepare(P& panel) {
        typename P::DummyDataGenerator placeholder;
        menu->InitializePanel(panel, placeholder.GenerateData());
    }
    // Hides the two-argument base method of the same name, which is why the call below is
    // qualified. 40 frames are two thirds of a second.
    void ExpectMatchesGolden(const std::string& golden) {
        RenderTest::ExpectMatchesGolden(Capture(40), golden);  // past the popups' growth
    }

    // Set by SetUp. A fatal failure there skips the test body, so a test can use it unchecked.
    UI::MenuUIManager* menu = nullptr;
    TestSupport::ManagerParents parents{};
    Scenes::AccountPanels panels;
};

TEST_F(AccountPanelsRenderTest, TheLoggedOutSettingsMatchItsGolden) {
    // The two volumes differ, so sliders fed with each other's value would show in the picture.
    UI::SettingsPanelData data;
    data.IsMusicActive = true;
    data.MusicVolume = 0.7f;
    data.SfxVolume = 0.3f;
    data.LanguageFlag = AssetReference{"sprites/flags/en.png"};
    menu->ShowPanelToTop(*panels.settingsPanel, data);
    ExpectMatchesGolden("settings_logged_out_en");
}

TEST_F(AccountPanelsRenderTest, TheLoginPopupWithAnErrorMatchesItsGolden) {
    menu->ShowPanelToTop(*panels.loginPanel, UI::LoginPanelData{});
    panels.loginPanel->EmailField()->SetText("ayse@example");
    panels.loginPanel->PasswordField()->SetText("gizli şifre");
    // The error is shown directly instead of by a login attempt, so this golden covers the drawing
    // and not the validation.
    panels.loginPanel->ShowError("Email is not valid");
    ExpectMatchesGolden("login_error_en");
}

}  // namespace
