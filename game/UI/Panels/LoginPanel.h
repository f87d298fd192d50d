#pragma once
#include "Services/Player/Data/Responses/LoginResData.h"
#include "UI/AnimatedPanel.h"
#include "UI/Panels/AccountForm.h"
#include "UI/Panels/LoginPanelData.h"
#include "UI/Panels/LoginPanelDummyDataGenerator.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class InputField;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// E-mail and password login to an existing account. A successful login switches nothing by
// itself: it asks first, through the yes/no popup. The e-mail and the password are checked here
// first, so a wrong one never reaches the backend; the request is the popup's own task, so a reply
// that comes after the menu scene is gone runs nothing.
class LoginPanel : public AnimatedPanel<LoginPanel, LoginPanelData>, public AccountForm {
public:
    using DummyDataGenerator = LoginPanelDummyDataGenerator;

    // Collects the controls, then binds the three buttons to this panel alone.
    void Initialize() override;
    // Empty fields, the error hidden and no request to cancel.
    void InitializeScreen(const LoginPanelData& panelData) override;

    // Starts the login; it runs on without being awaited.
    void OnLoginButtonClicked();
    // Asks whether to switch to the account that just logged in.
    void LoginSuccess(const Services::Data::LoginResData& result);
    // Hides this popup, then opens the sign-up popup once the hide has ended.
    void OnSignInButtonClicked();
    void OnCloseButtonClicked() { Close(*this); }

    void SetFields(Engine::InputField* email, Engine::InputField* password);
    void SetButtons(Engine::Button* login, Engine::Button* signIn);
    Engine::InputField* EmailField() const { return _email.Get(); }
    Engine::InputField* PasswordField() const { return _password.Get(); }
    Engine::Button* LoginButton() const { return _loginButton.Get(); }
    Engine::Button* SignInButton() const { return _signInButton.Get(); }

private:
    Engine::Task<void> Login();

    Engine::Ref<Engine::InputField> _email;
    Engine::Ref<Engine::InputField> _password;
    Engine::Ref<Engine::Button> _loginButton;
    Engine::Ref<Engine::Button> _signInButton;
};

}  // namespace TulverminkRemaster::UI
