/*
 * Runs the e-mail sign-up popup, from bound controls through local checks to the backend request
 * and the stored account. Initialize ties the buttons and fields to handlers, and InitializeScreen
 * resets the form for an opening. A click on the sign-in button runs SignIn as a task, which stops
 * at the first check that fails and otherwise awaits the service. On success SignInSuccess writes
 * the token and user name to the player data controller before the settings panel is refreshed
 * from it.
 */
#include "UI/Panels/SignInPanel.h"

#include "Services/Account/SignInService.h"
#include "Services/BackendSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/AccountAnalytics.h"
#include "UI/BindControl.h"
#include "UI/Panels/AccountErrorMessages.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/LoginPanelDataGenerator.h"
#include "UI/Panels/MenuPanelOpen.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {

// An empty ref is passed over, so a panel without rule texts still works.
void SetShown(const Engine::Ref<Engine::Text>& text, bool shown) {
    if (Engine::Text* t = text.Get()) t->gameObject()->SetActive(shown);
}

// Drops the new text, since the handlers only need to know that a change happened. The wrapping
// lambda is not mutable, so the handler must be callable as const.
template <class Handler>
void BindChange(Engine::InputField* field, const Engine::Component& owner, Handler&& handler, const char* what) {
    BindControl(field, [](Engine::InputField& f) -> auto& { return f.onValueChanged(); }, owner,
                [h = std::forward<Handler>(handler)](const std::string&) { h(); }, what);
}

}  // namespace

void SignInPanel::Initialize() {
    AnimatedPanel::Initialize();
    BindClick(CloseButton(), *this, [this] { OnCloseButtonClicked(); }, "SignInPanel has no _closeButton");
    BindClick(_signinButton.Get(), *this, [this] { OnSignInButtonClicked(); }, "SignInPanel has no _signinButton");
    BindClick(_loginButton.Get(), *this, [this] { OnLoginButtonClicked(); }, "SignInPanel has no _loginButton");
    BindChange(_usernameInputField.Get(), *this, [this] { OnUsernameInputFieldChanged(); },
               "SignInPanel has no _usernameInputField");
    BindChange(_passwordInputField.Get(), *this, [this] { OnPasswordInputFieldChanged(); },
               "SignInPanel has no _passwordInputField");
    // The e-mail field has no rule text to show, so its change listeners are cleared and none is
    // added.
    if (Engine::InputField* email = _emailInputField.Get()) email->onValueChanged().RemoveAllListeners();
    // Each end-of-editing listener is this panel's only one; the rule texts go when editing ends.
    BindControl(_usernameInputField.Get(), [](Engine::InputField& f) -> auto& { return f.onEndEdit(); }, *this,
                [this](const std::string&) { OnUserNameInputEnd(); }, "SignInPanel has no _usernameInputField");
    BindControl(_passwordInputField.Get(), [](Engine::InputField& f) -> auto& { return f.onEndEdit(); }, *this,
                [this](const std::string&) { OnPasswordInputEnd(); }, "SignInPanel has no _passwordInputField");
}

void SignInPanel::InitializeScreen(const SignInPanelData& panelData) {
    AnimatedPanel::InitializeScreen(panelData);
    // Setting the text silently keeps the change handlers from running, as they would show the
    // rule texts for an edit the player never made.
    for (const Engine::Ref<Engine::InputField>* field :
         {&_emailInputField, &_usernameInputField, &_passwordInputField, &_passwordSecondInputField})
        if (Engine::InputField* f = field->Get()) f->SetTextWithoutNotify("");
    ClearError();
    SetShown(_userRulesText, false);
    SetShown(_passwordRulesText, false);
    ForgetCancellation();
}

void SignInPanel::OnUsernameInputFieldChanged() { SetShown(_userRulesText, true); }
void SignInPanel::OnPasswordInputFieldChanged() { SetShown(_passwordRulesText, true); }
void SignInPanel::OnUserNameInputEnd() { SetShown(_userRulesText, false); }
void SignInPanel::OnPasswordInputEnd() { SetShown(_passwordRulesText, false); }

void SignInPanel::OnSignInButtonClicked() { Engine::Tasks::Run(*this, SignIn()); }

Engine::Task<void> SignInPanel::SignIn() {
    HideError();
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    Engine::InputField* emailField = _emailInputField.Get();
    Engine::InputField* passwordField = _passwordInputField.Get();
    Engine::InputField* secondField = _passwordSecondInputField.Get();
    // The user-name field is left out of this check because the sign-up never reads it.
    if (!player || !emailField || !passwordField || !secondField) {
        Engine::Debug::LogError("SignInPanel has no player data controller or is missing a field");
        co_return;
    }
    // The account takes the stored user name, whatever the user-name field holds.
    std::string username = player->GetUsername();
    // The texts are copied before the request is awaited, so later edits to the fields cannot
    // change what is sent.
    std::string password = passwordField->text();
    std::string email = emailField->text();
    if (!CheckEmailAndPassword(email, password)) co_return;
    // Compared only after CheckEmailAndPassword has passed, so a form with both problems never
    // gets as far as the mismatch message.
    if (password != secondField->text()) {
        ShowError(AccountErrorMessages::PasswordsNotSame);
        co_return;
    }
    Services::SignInService* service = Services::SignInService::Instance();
    if (!service) {
        Engine::Debug::LogError("There is no SignInService to sign up with");
        co_return;
    }
    // A second click during a running request ends here, before NewCancellation() is called for
    // it.
    if (service->RequestInProgress()) {
        ShowError(AccountErrorMessages::RequestInProgress);
        co_return;
    }
    // The e-mail and password are moved into the call and must not be read afterwards; the user
    // name is passed without a move because SignInSuccess needs it once the reply is in.
    const Services::Data::SignInResData result =
        co_await service->SignInNormal(std::move(email), std::move(password), username, NewCancellation(),
                                       Services::BackendSettings::TIMEOUT);
    // An empty ErrorComm() means success, so it may only be dereferenced below this branch.
    if (!result.ErrorComm()) {
        SignInSuccess(result, username);
        co_return;
    }
    // An error for which ForSignIn gives null ends the attempt without a message.
    if (const char* message = AccountErrorMessages::ForSignIn(*result.ErrorComm())) ShowError(message);
}

// The token and user name must be stored before RefreshOpenPanel, because the settings data is
// generated from the same controller's login state and user name. Without a controller the error
// is logged, and the refresh and the hiding still go ahead.
void SignInPanel::SignInSuccess(const Services::Data::SignInResData& result, const std::string& username) {
    LogRegisterEvent("SignInPanel", "SignInPanel", "email");
    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance()) {
        player->SetToken(result.Token());
        player->SetUsername(username);
    } else {
        Engine::Debug::LogError("SignInPanel has no player data controller: the new account is not stored");
    }
    SettingsPanel::RefreshOpenPanel();
    if (MenuUIManager* menu = MenuUIManager::Instance())
        menu->HidePanel(*this);
    else
        Engine::Debug::LogError("There is no MenuUIManager to close the sign-up popup");
}

void SignInPanel::OnLoginButtonClicked() {
    HideThenOpen(*this, [] { OpenMenuPanel<LoginPanel, LoginPanelDataGenerator>("the login popup"); });
}

void SignInPanel::LogRegisterEvent(const char* screenName, const char* screenClass, const char* registerType) {
    AccountAnalytics::LogRegisterEvent(screenName, screenClass, registerType);
}

// Initialize binds the buttons these refs hold when it runs; one set later gets no click handler
// until Initialize runs again.
void SignInPanel::SetButtons(Engine::Button* signIn, Engine::Button* login) {
    _signinButton = Engine::Ref<Engine::Button>(signIn);
    _loginButton = Engine::Ref<Engine::Button>(login);
}

// All four parameters have the same type, so a swapped pair compiles: keep the order e-mail, user
// name, password, repeated password.
void SignInPanel::SetFields(Engine::InputField* email, Engine::InputField* username, Engine::InputField* password,
                            Engine::InputField* passwordSecond) {
    _emailInputField = Engine::Ref<Engine::InputField>(email);
    _usernameInputField = Engine::Ref<Engine::InputField>(username);
    _passwordInputField = Engine::Ref<Engine::InputField>(password);
    _passwordSecondInputField = Engine::Ref<Engine::InputField>(passwordSecond);
}

void SignInPanel::SetRuleTexts(Engine::Text* userRules, Engine::Text* passwordRules) {
    _userRulesText = Engine::Ref<Engine::Text>(userRules);
    _passwordRulesText = Engine::Ref<Engine::Text>(passwordRules);
}

}  // namespace TulverminkRemaster::UI
