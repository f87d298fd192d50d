/*
 * Runs the login popup: it binds the buttons, clears the form at every opening and turns a press
 * of the login button into a request. Login goes through the fields, the form check and the
 * service in that order, stops at the first that fails, then waits for the reply. A reply without
 * an error leads to LoginSuccess, which puts the yes/no popup on top; a reply with one is looked
 * up as a message for the form.
 */
#include "UI/Panels/LoginPanel.h"

#include <string>

#include "Services/Account/LoginService.h"
#include "Services/BackendSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/BindControl.h"
#include "UI/Panels/AccountErrorMessages.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/MenuPanelOpen.h"
#include "UI/Panels/SignInPanelDataGenerator.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Log.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace TulverminkRemaster::UI {

void LoginPanel::Initialize() {
    AnimatedPanel::Initialize();
    BindClick(CloseButton(), *this, [this] { OnCloseButtonClicked(); }, "LoginPanel has no _closeButton");
    BindClick(_loginButton.Get(), *this, [this] { OnLoginButtonClicked(); }, "LoginPanel has no _loginButton");
    BindClick(_signInButton.Get(), *this, [this] { OnSignInButtonClicked(); }, "LoginPanel has no _signInButton");
    // Nothing listens to the fields' changes; earlier listeners still go, as the popup is rebuilt.
    if (Engine::InputField* email = _email.Get()) email->onValueChanged().RemoveAllListeners();
    if (Engine::InputField* password = _password.Get()) password->onValueChanged().RemoveAllListeners();
}

void LoginPanel::InitializeScreen(const LoginPanelData& panelData) {
    AnimatedPanel::InitializeScreen(panelData);
    // Setting the text without notifying keeps this reset from raising the fields' change events.
    if (Engine::InputField* email = _email.Get()) email->SetTextWithoutNotify("");
    if (Engine::InputField* password = _password.Get()) password->SetTextWithoutNotify("");
    ClearError();
    ForgetCancellation();
}

void LoginPanel::OnLoginButtonClicked() { Engine::Tasks::Run(*this, Login()); }

Engine::Task<void> LoginPanel::Login() {
    HideError();
    Engine::InputField* emailField = _email.Get();
    Engine::InputField* passwordField = _password.Get();
    if (!emailField || !passwordField) {
        Engine::Debug::LogError("LoginPanel has no _email or _password field");
        co_return;
    }
    // As typed: no trimming.
    std::string password = passwordField->text();
    // Both strings are the coroutine's own copies, so typing in the fields while the request runs
    // does not change what is sent.
    std::string email = emailField->text();
    if (!CheckEmailAndPassword(email, password)) co_return;
    Services::LoginService* service = Services::LoginService::Instance();
    if (!service) {
        Engine::Debug::LogError("There is no LoginService to log in with");
        co_return;
    }
    // A press while the service is busy ends here with a message, and the running request is left
    // alone.
    if (service->RequestInProgress()) {
        ShowError(AccountErrorMessages::RequestInProgress);
        co_return;
    }
    // Both strings are moved into the call, so nothing after this line may read them.
    const Services::Data::LoginResData result = co_await service->LoginNormal(
        std::move(email), std::move(password), NewCancellation(), Services::BackendSettings::TIMEOUT);
    if (!result.ErrorComm()) {
        LoginSuccess(result);
        co_return;
    }
    // The lookup can give null for an error, and then no message is shown.
    if (const char* message = AccountErrorMessages::ForLogin(*result.ErrorComm())) ShowError(message);
}

void LoginPanel::LoginSuccess(const Services::Data::LoginResData& result) {
    (void)result;  // the switch reads the service's NewUser when Yes is pressed
    UseNewPlayerDataPanelDataGenerator* generator = UseNewPlayerDataPanelDataGenerator::Instance();
    MenuUIManager* menu = MenuUIManager::Instance();
    YesNoPopupPanel* popup = YesNoPopupPanel::Instance();
    // All three are looked up before anything changes, so a missing one leaves the generator's
    // mode as it was.
    if (!generator || !menu || !popup) {
        Engine::Debug::LogError("LoginPanel cannot ask to switch accounts: the yes/no popup, its generator or the menu's manager is missing");
        return;
    }
    // The mode must be set before GenerateData below, since it is kept on the shared generator.
    // Someone already logged in is told that the old account stays; anyone else is told that the
    // existing game will be deleted.
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (player && player->IsLocalPlayerLoggedIn())
        generator->SetModeToSwitchToNewAccountOldOneWillBeStay();
    else
        generator->SetModeToExistGameWillBeDeleted();
    menu->ShowPanelToTop(*popup, generator->GenerateData());
}

void LoginPanel::OnSignInButtonClicked() {
    // The callback captures nothing, so it does not depend on this popup when the hide ends.
    HideThenOpen(*this, [] { OpenMenuPanel<SignInPanel, SignInPanelDataGenerator>("the sign-up popup"); });
}

void LoginPanel::SetFields(Engine::InputField* email, Engine::InputField* password) {
    _email = Engine::Ref<Engine::InputField>(email);
    _password = Engine::Ref<Engine::InputField>(password);
}

void LoginPanel::SetButtons(Engine::Button* login, Engine::Button* signIn) {
    _loginButton = Engine::Ref<Engine::Button>(login);
    _signInButton = Engine::Ref<Engine::Button>(signIn);
}

}  // namespace TulverminkRemaster::UI
