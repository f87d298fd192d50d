#pragma once
#include <string>

#include "Services/Player/Data/Responses/SignInResData.h"
#include "UI/AnimatedPanel.h"
#include "UI/Panels/AccountForm.h"
#include "UI/Panels/SignInPanelData.h"
#include "UI/Panels/SignInPanelDummyDataGenerator.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// E-mail sign-up: creates a backend account carrying the local record and the stored user name
// (the user-name field only shows the rules; what it holds is never sent), stores the new token
// and refreshes the settings panel to its logged-in view, without reloading anything.
class SignInPanel : public AnimatedPanel<SignInPanel, SignInPanelData>, public AccountForm {
public:
    using DummyDataGenerator = SignInPanelDummyDataGenerator;

    // Collects the controls, binds the three buttons and the rule texts to the fields' changes
    // and ends of editing, each to this panel alone.
    void Initialize() override;
    // Four empty fields, the error and both rules hidden, no request to cancel.
    void InitializeScreen(const SignInPanelData& panelData) override;

    void OnSignInButtonClicked();
    // Stores the token and the user name, refreshes the settings panel and hides this popup.
    void SignInSuccess(const Services::Data::SignInResData& result, const std::string& username);
    // Hides this popup, then opens the login popup once the hide has ended.
    void OnLoginButtonClicked();
    void OnCloseButtonClicked() { Close(*this); }

    void OnUsernameInputFieldChanged();
    void OnPasswordInputFieldChanged();
    void OnUserNameInputEnd();
    void OnPasswordInputEnd();

    void SetButtons(Engine::Button* signIn, Engine::Button* login);
    void SetFields(Engine::InputField* email, Engine::InputField* username, Engine::InputField* password,
                   Engine::InputField* passwordSecond);
    void SetRuleTexts(Engine::Text* userRules, Engine::Text* passwordRules);
    Engine::Button* SignInButton() const { return _signinButton.Get(); }
    Engine::Button* LoginButton() const { return _loginButton.Get(); }
    Engine::InputField* EmailField() const { return _emailInputField.Get(); }
    Engine::InputField* UsernameField() const { return _usernameInputField.Get(); }
    Engine::InputField* PasswordField() const { return _passwordInputField.Get(); }
    Engine::InputField* PasswordSecondField() const { return _passwordSecondInputField.Get(); }
    Engine::Text* UserRulesText() const { return _userRulesText.Get(); }
    Engine::Text* PasswordRulesText() const { return _passwordRulesText.Get(); }

private:
    Engine::Task<void> SignIn();
    static void LogRegisterEvent(const char* screenName, const char* screenClass, const char* registerType);

    Engine::Ref<Engine::Button> _signinButton;
    Engine::Ref<Engine::Button> _loginButton;
    Engine::Ref<Engine::InputField> _emailInputField;
    Engine::Ref<Engine::InputField> _usernameInputField;
    Engine::Ref<Engine::InputField> _passwordInputField;
    Engine::Ref<Engine::InputField> _passwordSecondInputField;
    Engine::Ref<Engine::Text> _userRulesText;
    Engine::Ref<Engine::Text> _passwordRulesText;
};

}  // namespace TulverminkRemaster::UI
