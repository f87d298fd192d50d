#pragma once
#include <optional>
#include <string>
#include <vector>

#include "UI/AnimatedPanel.h"
#include "UI/Components/TextBlink.h"
#include "UI/Panels/SettingsPanelData.h"
#include "UI/Panels/SettingsPanelDummyDataGenerator.h"
#include "engine/core/Ref.h"
#include "engine/services/GameServiceSignIn.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class LanguageButton;
class SliderEndDragTrigger;
class ToggleImageButton;

// The settings popup: sound switches and volumes, the language, the account area (logged out:
// e-mail login and sign-up and the game-service sign-in; logged in: the user name, the player id
// with its copy button, log out and account deletion) and three outbound links. It stays open
// under the popups it opens.
//
// Its requests (the player id, the game-service login and sign-up) are the panel's own tasks and
// the sign-in's answer is bound to the panel, so a reply after the menu scene is gone runs nothing.
class SettingsPanel : public AnimatedPanel<SettingsPanel, SettingsPanelData> {
public:
    using DummyDataGenerator = SettingsPanelDummyDataGenerator;

    // Refills the registered panel with fresh SettingsPanelDataGenerator data (the language popup
    // and the sign-ups do, so the open panel shows the new state in place).
    static void RefreshOpenPanel();

    void Initialize() override;
    // Switches and sliders set without raising their changes, the flag, then the view of the
    // account's state; logged in, the player id is fetched anew.
    void InitializeScreen(const SettingsPanelData& panelData) override;

    void MusicButtonOnToggleClicked(bool newState);
    void SfxButtonOnToggleClicked(bool newState);
    void MusicVolumeChanged(float vol);
    void SfxVolumeChanged(float vol);
    void SfxEventTriggerOnDragEnded();
    void ClosePanel();
    void OpenLanguagePanel();
    void OpenLoginPanel();
    void OpenSignInPanel();
    void Logout();
    void DeleteAccount();
    void OpenContact();
    void OpenKVKK();
    void OpenPrivacyPolicy();
    void CopyUserIDToClipboard();
    void AndroidSignIn();
    void ProcessAuthentication(Engine::GameServiceSignIn::Status status);

    static void LogRegisterEvent(const char* screenName, const char* screenClass, const char* registerType);
    static void LogLoginEvent(const char* screenName, const char* screenClass, const char* loginType);

    // Scene values.
    struct Controls {
        Engine::Button* closeButton = nullptr;
        ToggleImageButton* musicButton = nullptr;
        ToggleImageButton* sfxButton = nullptr;
        Engine::Slider* musicVolume = nullptr;
        Engine::Slider* sfxVolume = nullptr;
        SliderEndDragTrigger* sfxEventTrigger = nullptr;
        LanguageButton* languageButton = nullptr;
        Engine::Button* loginButton = nullptr;
        Engine::Button* signInButton = nullptr;
        Engine::Button* appleSignInButton = nullptr;
        Engine::Button* logoutButton = nullptr;
        Engine::Button* deleteAccountButton = nullptr;
        Engine::GameObject* loginSignInPanel = nullptr;
        Engine::GameObject* storeLoginParent = nullptr;
        std::vector<Engine::GameObject*> logoutPanel;
        Engine::Text* usernameText = nullptr;
        Engine::Button* androidSignInButton = nullptr;
        Engine::Text* errorWhileSigningInText = nullptr;
        Engine::Button* contactButton = nullptr;
        Engine::Button* kvkkButton = nullptr;
        Engine::Button* privacyPolicyButton = nullptr;
        Engine::GameObject* playerIDParent = nullptr;
        Engine::Text* playerIDText = nullptr;
        Engine::Button* copyPlayerIDButton = nullptr;
    };
    void SetControls(const Controls& controls);
    void SetAccountFoundStrings(std::string messageTable, std::string messageKey, std::string titleTable,
                                std::string titleKey);

    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    ToggleImageButton* MusicButton() const { return _musicButton.Get(); }
    ToggleImageButton* SfxButton() const { return _sfxButton.Get(); }
    Engine::Slider* MusicVolume() const { return _musicVolume.Get(); }
    Engine::Slider* SfxVolume() const { return _sfxVolume.Get(); }
    LanguageButton* LanguageSelectButton() const { return _languageButton.Get(); }
    Engine::Button* LoginButton() const { return _loginButton.Get(); }
    Engine::Button* SignInButton() const { return _signInButton.Get(); }
    Engine::Button* AppleSignInButton() const { return _appleSignInButton.Get(); }
    Engine::Button* LogoutButton() const { return _logoutButton.Get(); }
    Engine::Button* DeleteAccountButton() const { return _deleteAccountButton.Get(); }
    Engine::GameObject* LoginSignInPanel() const { return _loginSignInPanel.Get(); }
    Engine::Text* UsernameText() const { return _usernameText.Get(); }
    Engine::Button* AndroidSignInButton() const { return _androidSignInButton.Get(); }
    Engine::Text* ErrorWhileSigningInText() const { return _errorWhileSigningInText.Get(); }
    Engine::Button* ContactButton() const { return _contactButton.Get(); }
    Engine::Button* KvkkButton() const { return _kvkkButton.Get(); }
    Engine::Button* PrivacyPolicyButton() const { return _privacyPolicyButton.Get(); }
    Engine::GameObject* PlayerIDParent() const { return _playerIDParent.Get(); }
    Engine::Text* PlayerIDText() const { return _playerIDText.Get(); }
    Engine::Button* CopyPlayerIDButton() const { return _copyPlayerIDButton.Get(); }

private:
    Engine::Task<void> SetUserID();
    Engine::Task<void> TryLoginWithGoogle(std::string id, std::string userName);
    // The notice blinks and the game-service button works again.
    void SignInFailed();
    void SetLoggedInView(bool loggedIn, const std::string& username);
    void OpenLink(const std::string& url, const char* member);

    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<ToggleImageButton> _musicButton;
    Engine::Ref<ToggleImageButton> _sfxButton;
    Engine::Ref<Engine::Slider> _musicVolume;
    Engine::Ref<Engine::Slider> _sfxVolume;
    Engine::Ref<SliderEndDragTrigger> _sfxEventTrigger;
    Engine::Ref<LanguageButton> _languageButton;
    Engine::Ref<Engine::Button> _loginButton;
    Engine::Ref<Engine::Button> _signInButton;
    Engine::Ref<Engine::Button> _appleSignInButton;
    Engine::Ref<Engine::Button> _logoutButton;
    Engine::Ref<Engine::Button> _deleteAccountButton;
    Engine::Ref<Engine::GameObject> _loginSignInPanel;
    Engine::Ref<Engine::GameObject> _storeLoginParent;
    std::vector<Engine::Ref<Engine::GameObject>> _logoutPanel;
    Engine::Ref<Engine::Text> _usernameText;
    Engine::Ref<Engine::Button> _androidSignInButton;
    Engine::Ref<Engine::Text> _errorWhileSigningInText;
    std::string _accountFoundMessageTable = "Texts";
    std::string _accountFoundMessageKey = "AccountFoundMessage";
    std::string _accountFoundTitleTable = "Texts";
    std::string _accountFoundTitleKey = "AccountFoundTitle";
    Engine::Ref<Engine::Button> _contactButton;
    Engine::Ref<Engine::Button> _kvkkButton;
    Engine::Ref<Engine::Button> _privacyPolicyButton;
    Engine::Ref<Engine::GameObject> _playerIDParent;
    Engine::Ref<Engine::Text> _playerIDText;
    Engine::Ref<Engine::Button> _copyPlayerIDButton;
    std::optional<Engine::CancellationSource> _cancellationToken;

    TextBlink _noticeBlink;
};

}  // namespace TulverminkRemaster::UI
