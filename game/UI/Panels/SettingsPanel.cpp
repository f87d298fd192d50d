/*
 * Turns the settings controls into stored preferences, audio changes and popups, and runs the
 * game-service login from its button to the refreshed view. Initialize binds the controls that
 * SetControls supplied; InitializeScreen then fills them from a record without firing their
 * handlers. The account path runs from AndroidSignIn through ProcessAuthentication to
 * TryLoginWithGoogle, which asks to switch accounts, creates one or reports a failure. Services
 * are looked up at each use and tested for null, also after a wait. ClosePanel cancels the login
 * attempt through the token source that its requests share.
 */
#include "UI/Panels/SettingsPanel.h"

#include <utility>

#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "Services/Audio/AudioManager.h"
#include "Services/BackendSettings.h"
#include "Services/LinkSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/Data/Responses/UserIDResData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/RequestMaker.h"
#include "UI/AccountAnalytics.h"
#include "UI/BindControl.h"
#include "UI/Components/LanguageButton.h"
#include "UI/Components/SliderEndDragTrigger.h"
#include "UI/Components/ToggleImageButton.h"
#include "UI/Panels/AccountPanelOpeners.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/LanguageSelectPanelDataGenerator.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/LoginPanelDataGenerator.h"
#include "UI/Panels/MenuPanelOpen.h"
#include "UI/Panels/SettingsPanelDataGenerator.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/SignInPanelDataGenerator.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/services/Browser.h"
#include "engine/services/Clipboard.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {

// An unset control is skipped without a log here; Initialize is where missing controls are
// reported.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the whole object that carries the component, not the component alone. For a Ref to a
// GameObject both overloads match and the plain function above wins, so gameObject() is asked only
// of components.
template <class C>
void SetActive(const Engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->gameObject()->SetActive(active);
}

// Logs and returns null when the store is missing, so a caller only has to test the pointer and
// can still do its audio half.
Services::LocalPersistentDataManager* Store() {
    Services::LocalPersistentDataManager* store = Services::LocalPersistentDataManager::Instance();
    if (!store) Engine::Debug::LogError("The settings panel has no LocalPersistentDataManager");
    return store;
}

Services::AudioManager* Audio() {
    Services::AudioManager* audio = Services::AudioManager::Instance();
    if (!audio) Engine::Debug::LogError("The settings panel has no AudioManager");
    return audio;
}

}  // namespace

// Fills the existing panel again from a new record, through the same path as an opening. The
// controls are set without notification, so a refresh does not save the settings back or play the
// test sample. It does not check that the panel is showing.
void SettingsPanel::RefreshOpenPanel() {
    SettingsPanel* panel = Instance();
    SettingsPanelDataGenerator* generator = SettingsPanelDataGenerator::Instance();
    if (panel && generator)
        panel->InitializeScreen(generator->GenerateData());
    else
        Engine::Debug::LogError("The settings panel or its generator is missing; it is not refreshed");
}

void SettingsPanel::Initialize() {
    AnimatedPanel::Initialize();
    if (LanguageButton* language = _languageButton.Get()) language->Initialize();

    // Earlier listeners go first: after a second Initialize, one click would otherwise run the
    // handler twice, saving and applying the setting each time.
    if (ToggleImageButton* music = _musicButton.Get()) {
        music->RemoveAllListeners();
        music->ToggleClicked.Subscribe(*this, [this](bool on) { MusicButtonOnToggleClicked(on); });
    } else {
        Engine::Debug::LogError("SettingsPanel has no _musicButton");
    }
    if (ToggleImageButton* sfx = _sfxButton.Get()) {
        sfx->RemoveAllListeners();
        sfx->ToggleClicked.Subscribe(*this, [this](bool on) { SfxButtonOnToggleClicked(on); });
    } else {
        Engine::Debug::LogError("SettingsPanel has no _sfxButton");
    }
    // The return type is a reference so that the listener is added to the slider's own event; a
    // plain auto would return a copy of it.
    auto valueChanged = [](Engine::Slider& s) -> auto& { return s.onValueChanged(); };
    BindControl(_musicVolume.Get(), valueChanged, *this, [this](float v) { MusicVolumeChanged(v); },
                "SettingsPanel has no _musicVolume");
    BindControl(_sfxVolume.Get(), valueChanged, *this, [this](float v) { SfxVolumeChanged(v); },
                "SettingsPanel has no _sfxVolume");
    // The end of the drag has its own listener because the value handler runs for each change on
    // the way. Playing the sample there would start it again and again during one drag.
    if (SliderEndDragTrigger* trigger = _sfxEventTrigger.Get()) {
        trigger->RemoveAllListeners();
        trigger->DragEnded.Subscribe(*this, [this] { SfxEventTriggerOnDragEnded(); });
    } else {
        Engine::Debug::LogError("SettingsPanel has no _sfxEventTrigger");
    }

    BindClick(_closeButton.Get(), *this, [this] { ClosePanel(); }, "SettingsPanel has no _closeButton");
    // The click belongs to the button inside the language control, so it is reached only when that
    // control exists; otherwise null is passed on.
    BindClick(_languageButton.Get() ? _languageButton.Get()->OriginalButton() : nullptr, *this, [this] { OpenLanguagePanel(); },
              "SettingsPanel has no _languageButton");
    BindClick(_loginButton.Get(), *this, [this] { OpenLoginPanel(); }, "SettingsPanel has no _loginButton");
    BindClick(_signInButton.Get(), *this, [this] { OpenSignInPanel(); }, "SettingsPanel has no _signInButton");
    // The Apple button is never shown; it is unbound so that nothing can run from it.
    if (Engine::Button* apple = _appleSignInButton.Get()) apple->onClick().RemoveAllListeners();
    BindClick(_logoutButton.Get(), *this, [this] { Logout(); }, "SettingsPanel has no _logoutButton");
    BindClick(_deleteAccountButton.Get(), *this, [this] { DeleteAccount(); }, "SettingsPanel has no _deleteAccountButton");
    BindClick(_contactButton.Get(), *this, [this] { OpenContact(); }, "SettingsPanel has no _contactButton");
    BindClick(_kvkkButton.Get(), *this, [this] { OpenKVKK(); }, "SettingsPanel has no _kvkkButton");
    BindClick(_privacyPolicyButton.Get(), *this, [this] { OpenPrivacyPolicy(); },
              "SettingsPanel has no _privacyPolicyButton");
    BindClick(_copyPlayerIDButton.Get(), *this, [this] { CopyUserIDToClipboard(); },
              "SettingsPanel has no _copyPlayerIDButton");
    BindClick(_androidSignInButton.Get(), *this, [this] { AndroidSignIn(); },
              "SettingsPanel has no _androidSignInButton");
}

void SettingsPanel::InitializeScreen(const SettingsPanelData& panelData) {
    AnimatedPanel::InitializeScreen(panelData);
    // Set without notification: opening the panel stores nothing and plays nothing.
    if (ToggleImageButton* music = _musicButton.Get()) {
        if (panelData.IsMusicActive)
            music->SetToggleOn(false);
        else
            music->SetToggleOff(false);
    }
    if (ToggleImageButton* sfx = _sfxButton.Get()) {
        if (panelData.IsSfxActive)
            sfx->SetToggleOn(false);
        else
            sfx->SetToggleOff(false);
    }
    if (Engine::Slider* music = _musicVolume.Get()) music->SetValueWithoutNotify(panelData.MusicVolume);
    if (Engine::Slider* sfx = _sfxVolume.Get()) sfx->SetValueWithoutNotify(panelData.SfxVolume);
    if (LanguageButton* language = _languageButton.Get()) language->InitializeVisuals(panelData.LanguageFlag);
    // Comes last and may start a request: each opening or refresh with a logged-in record asks for
    // the player id again.
    SetLoggedInView(panelData.IsLoggedIn, panelData.Username);
}

// Switches between two sets of objects with the one flag: the login parts get its opposite, the
// log-out parts and the player id get the flag itself. The Apple button is off in both views.
// Logged out, it returns before the texts, so they keep their old contents and no request is sent.
void SettingsPanel::SetLoggedInView(bool loggedIn, const std::string& username) {
    SetActive(_appleSignInButton, false);
    SetActive(_loginSignInPanel, !loggedIn);
    SetActive(_storeLoginParent, !loggedIn);
    for (const Engine::Ref<Engine::GameObject>& object : _logoutPanel) SetActive(object, loggedIn);
    SetActive(_androidSignInButton, !loggedIn);
    SetActive(_playerIDParent, loggedIn);
    if (!loggedIn) return;
    // A user name is shown as it is: never read as markup.
    if (Engine::Text* text = _usernameText.Get()) text->SetText(username);
    // Started without waiting for it, so the view is complete at once and the id is filled in when
    // the reply comes.
    Engine::Tasks::Run(*this, SetUserID());
}

// Asks the server for the id that belongs to the controller's current token. With no controller it
// ends quietly, before any request is made.
Engine::Task<void> SettingsPanel::SetUserID() {
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) co_return;
    Services::Data::TokenReqData request;
    request.SetToken(player->GetToken());
    const std::optional<Services::Data::UserIDResData> reply =
        co_await Services::RequestMaker::MakeRequest<Services::Data::UserIDResData>(
            Services::BackendSettings::GetUserIDURL(), std::move(request), Services::BackendSettings::TIMEOUT);
    // Without a reply the text keeps what it showed.
    if (!reply) co_return;
    // The text is looked up after the wait, not before it, because the control may have gone while
    // the request was out.
    if (Engine::Text* text = _playerIDText.Get()) text->SetText(reply->ID());
}

// Saving and applying are independent: without the store the music still switches for now, and
// without the audio manager the choice is still saved.
void SettingsPanel::MusicButtonOnToggleClicked(bool newState) {
    if (Services::LocalPersistentDataManager* store = Store()) store->SetMusicActive(newState);
    if (Services::AudioManager* audio = Audio()) audio->MusicActivationChanged(newState);
}

// Switching on plays the test sample as an answer to the player; switching off is saved and
// applied in silence.
void SettingsPanel::SfxButtonOnToggleClicked(bool newState) {
    if (Services::LocalPersistentDataManager* store = Store()) store->SetSfxActive(newState);
    Services::AudioManager* audio = Audio();
    if (!audio) return;
    // The sources are switched on before the test sample plays, so it is heard.
    audio->SfxActivationChanged(newState);
    if (newState) audio->PlaySfxTest();
}

// Runs for each slider change, so one drag saves and applies every value reported on the way, not
// just the last.
void SettingsPanel::MusicVolumeChanged(float vol) {
    if (Services::LocalPersistentDataManager* store = Store()) store->SaveMusicVolume(vol);
    if (Services::AudioManager* audio = Audio()) audio->MusicVolumeChanged(vol);
}

void SettingsPanel::SfxVolumeChanged(float vol) {
    if (Services::LocalPersistentDataManager* store = Store()) store->SaveSfxVolume(vol);
    if (Services::AudioManager* audio = Audio()) audio->SfxVolumeChanged(vol);
}

// Saves nothing: SfxVolumeChanged has already stored and applied the volumes reported during the
// drag, so the sample lets the player hear the result.
void SettingsPanel::SfxEventTriggerOnDragEnded() {
    if (Services::AudioManager* audio = Audio()) audio->PlaySfxTest();
}

void SettingsPanel::ClosePanel() {
    // The source exists only once a game-service login has begun, hence the test. It covers both
    // the login and the sign-up request, so one Cancel reaches whichever is waiting.
    if (_cancellationToken) _cancellationToken->Cancel();
    if (MenuUIManager* menu = MenuUIManager::Instance())
        menu->HidePanel(*this);
    else
        Engine::Debug::LogError("There is no MenuUIManager to close the settings panel");
}

void SettingsPanel::OpenLanguagePanel() { OpenMenuPanel<LanguageSelectPanel, LanguageSelectPanelDataGenerator>("the language popup"); }
void SettingsPanel::OpenLoginPanel() { OpenMenuPanel<LoginPanel, LoginPanelDataGenerator>("the login popup"); }
void SettingsPanel::OpenSignInPanel() { OpenMenuPanel<SignInPanel, SignInPanelDataGenerator>("the sign-up popup"); }

// Only asks the question; the player's answer in the popup decides. The mode must be set before
// the popup is opened, because the open names this same generator as the source of the popup's
// record.
void SettingsPanel::Logout() {
    UseNewPlayerDataPanelDataGenerator* generator = UseNewPlayerDataPanelDataGenerator::Instance();
    if (!generator) {
        Engine::Debug::LogError("There is no UseNewPlayerDataPanelDataGenerator to log out with");
        return;
    }
    generator->SetModeToLogOut();
    OpenMenuPanel<YesNoPopupPanel, UseNewPlayerDataPanelDataGenerator>("the log-out question");
}

void SettingsPanel::DeleteAccount() { AccountPanelOpeners::OpenDeleteAccount(); }

// The member name serves the warning alone. With an empty url and "_kvkkUrl" the log reads
// "LinkSettings._kvkkUrl is not set: nothing is opened", and the empty address still goes to the
// browser call.
void SettingsPanel::OpenLink(const std::string& url, const char* member) {
    // A refused address is empty or was not allowed; the browser logs the refusal.
    if (url.empty()) Engine::Debug::LogWarning(std::string("LinkSettings.") + member + " is not set: nothing is opened");
    Engine::Browser::OpenUrl(url);
}

// Missing link settings become an empty address, so they end in the same warning as a link that
// was left unset. The next two methods work the same way.
void SettingsPanel::OpenContact() {
    const Services::LinkSettings* links = Services::LinkSettings::TryInstance();
    OpenLink(links ? links->ContactUrl() : std::string(), "_contactUrl");
}

void SettingsPanel::OpenKVKK() {
    const Services::LinkSettings* links = Services::LinkSettings::TryInstance();
    OpenLink(links ? links->KvkkUrl() : std::string(), "_kvkkUrl");
}

void SettingsPanel::OpenPrivacyPolicy() {
    const Services::LinkSettings* links = Services::LinkSettings::TryInstance();
    OpenLink(links ? links->PrivacyPolicyUrl() : std::string(), "_privacyPolicyUrl");
}

// Copies the label as it stands instead of asking the server again, so the clipboard gets exactly
// what the player sees.
void SettingsPanel::CopyUserIDToClipboard() {
    if (const Engine::Text* text = _playerIDText.Get()) Engine::Clipboard::SetText(text->text());
}

void SettingsPanel::AndroidSignIn() {
    // The attempt starts first; its answer always comes in a later frame, so disabling the button
    // and hiding the notice after it never undoes a failure already shown.
    Engine::GameServiceSignIn::Authenticate(*this, [panel = Engine::Ref<SettingsPanel>(this)](
                                                       Engine::GameServiceSignIn::Status status) {
        // The callback holds a reference, not a bare this: if the panel is gone when the answer
        // comes, Get gives null and the answer is dropped.
        if (SettingsPanel* p = panel.Get()) p->ProcessAuthentication(status);
    });
    // Off while the attempt runs, so a second press cannot start another beside it. SignInFailed
    // turns it on again.
    if (Engine::Button* button = _androidSignInButton.Get()) button->SetInteractable(false);
    // The blink is stopped before its text is hidden, so a notice left from an earlier failure
    // does not go on animating out of sight.
    _noticeBlink.Stop();
    SetActive(_errorWhileSigningInText, false);
}

// Any status but Success counts as a failure and shows the notice. The user name is read now and
// travels with the attempt, since a sign-up may need it later; with no controller it is empty.
void SettingsPanel::ProcessAuthentication(Engine::GameServiceSignIn::Status status) {
    if (status != Engine::GameServiceSignIn::Status::Success) {
        SignInFailed();
        return;
    }
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    Engine::Tasks::Run(*this, TryLoginWithGoogle(Engine::GameServiceSignIn::PlayerId(),
                                                 player ? player->GetUsername() : std::string()));
}

// Tries a login with the id and ends in one of three ways: an account is found and the player is
// asked about it, no account is known and one is created, or SignInFailed runs. Both strings are
// taken by value because the coroutine uses them after it has been suspended, when a caller's
// temporaries would be gone.
Engine::Task<void> SettingsPanel::TryLoginWithGoogle(std::string id, std::string userName) {
    Services::LoginService* login = Services::LoginService::Instance();
    if (!login) {
        Engine::Debug::LogError("There is no LoginService for the game-service login");
        SignInFailed();
        co_return;
    }
    // A new source for each attempt: one that an earlier ClosePanel cancelled would stop this
    // attempt's requests too.
    _cancellationToken.emplace();
    const Services::Data::LoginResData reply =
        co_await login->LoginGoogle(id, _cancellationToken->Token(), Services::BackendSettings::TIMEOUT);
    // An empty ErrorComm means that the login succeeded.
    if (!reply.ErrorComm()) {
        // An account has this id: ask before switching to it.
        login = Services::LoginService::Instance();
        // The service is fetched again because it may have gone during the wait. Without it or its
        // new user the name is empty, and the question is still asked.
        const std::string foundName = login && login->NewUser() ? login->NewUser()->ToGetUserResData().Username() : std::string();
        YesNoPopupPanelData data;
        data.Message = Engine::Localization::GetString(_accountFoundMessageTable, _accountFoundMessageKey, {foundName});
        data.Title = Engine::Localization::GetString(_accountFoundTitleTable, _accountFoundTitleKey);
        // Declined, the next login may be sent; the button stays off until the panel opens again.
        data.NoButtonCallback = [] {
            if (Services::LoginService* service = Services::LoginService::Instance()) service->ClearRequestInProgress();
        };
        // Captures nothing and looks the services up when Yes is pressed, which may be long after
        // this coroutine has ended. The login event is logged here, not at the reply, so a
        // declined switch is not counted as a login.
        data.YesButtonCallback = [] {
            LogLoginEvent("LoginPanel", "LoginPanel", "google");
            Services::LoginService* service = Services::LoginService::Instance();
            Services::NewRemoteDataApplier* applier = Services::NewRemoteDataApplier::Instance();
            if (!service || !service->NewUser() || !applier) {
                Engine::Debug::LogError("The game-service account cannot be applied: the login or the applier is missing");
                return;
            }
            // The token and the user data come from the same login result, so the applier gets a
            // matching pair.
            applier->ApplyNewPlayerData(service->NewUser()->Token(), service->NewUser()->ToGetUserResData());
        };
        MenuUIManager* menu = MenuUIManager::Instance();
        YesNoPopupPanel* popup = YesNoPopupPanel::Instance();
        if (menu && popup)
            menu->ShowPanelToTop(*popup, std::move(data));
        else
            Engine::Debug::LogError("The settings panel cannot ask to switch accounts: the yes/no popup or the menu's manager is missing");
        // From here the popup's two callbacks carry on. Without this return, a found account would
        // run on into the error handling and sign-up below.
        co_return;
    }
    // The error holds a value here, since the block above returns when it is empty.
    const Services::Data::LoginSignInErrorResData& error = *reply.ErrorComm();
    // Only a reply that names the invalid code for the game-service id leads to a sign-up. A lost
    // connection or an unknown error says nothing about whether an account exists, so those end as
    // failures instead of creating one. The find accepts the code anywhere within the error text.
    if (error.HasUnknownError() || error.ConnectionError() ||
        error.Errors().GooglePlayID().find(Services::BackendSettings::INVALID_CODE) == std::string::npos) {
        SignInFailed();
        co_return;
    }
    // No account has this id: make one with the stored user name.
    Services::SignInService* signIn = Services::SignInService::Instance();
    if (!signIn) {
        Engine::Debug::LogError("There is no SignInService for the game-service sign-up");
        SignInFailed();
        co_return;
    }
    // Uses the source made before the login, so closing the panel during this second wait cancels
    // it as well. The name is passed without a move because it is needed again below.
    const Services::Data::SignInResData created = co_await signIn->SignInGoogle(
        id, userName, _cancellationToken->Token(), Services::BackendSettings::TIMEOUT);
    if (created.ErrorComm()) {
        SignInFailed();
        co_return;
    }
    // Logged only after the server has created the account, so failed attempts are not counted as
    // registrations.
    LogRegisterEvent("SignInPanel", "SignInPanel", "google");
    // The token is stored before the refresh because SetUserID, which a logged-in refresh starts,
    // sends the controller's token.
    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance()) {
        player->SetToken(created.Token());
        player->SetUsername(userName);
    }
    RefreshOpenPanel();
}

// The common end of failed attempts. The object is activated before the blink because
// AndroidSignIn hid it, and a blink on an inactive text would not be seen. The button is handled
// outside the notice's test, so a panel without the notice still lets the player try again.
void SettingsPanel::SignInFailed() {
    if (Engine::Text* notice = _errorWhileSigningInText.Get()) {
        notice->gameObject()->SetActive(true);
        _noticeBlink.Blink(notice);
    }
    if (Engine::Button* button = _androidSignInButton.Get()) button->SetInteractable(true);
}

void SettingsPanel::LogRegisterEvent(const char* screenName, const char* screenClass, const char* registerType) {
    AccountAnalytics::LogRegisterEvent(screenName, screenClass, registerType);
}

void SettingsPanel::LogLoginEvent(const char* screenName, const char* screenClass, const char* loginType) {
    AccountAnalytics::LogLoginEvent(screenName, screenClass, loginType);
}

// Only stores the references and binds nothing, so it has to come before Initialize; controls
// swapped later need another Initialize to get their listeners.
void SettingsPanel::SetControls(const Controls& c) {
    _closeButton = Engine::Ref<Engine::Button>(c.closeButton);
    _musicButton = Engine::Ref<ToggleImageButton>(c.musicButton);
    _sfxButton = Engine::Ref<ToggleImageButton>(c.sfxButton);
    _musicVolume = Engine::Ref<Engine::Slider>(c.musicVolume);
    _sfxVolume = Engine::Ref<Engine::Slider>(c.sfxVolume);
    _sfxEventTrigger = Engine::Ref<SliderEndDragTrigger>(c.sfxEventTrigger);
    _languageButton = Engine::Ref<LanguageButton>(c.languageButton);
    _loginButton = Engine::Ref<Engine::Button>(c.loginButton);
    _signInButton = Engine::Ref<Engine::Button>(c.signInButton);
    _appleSignInButton = Engine::Ref<Engine::Button>(c.appleSignInButton);
    _logoutButton = Engine::Ref<Engine::Button>(c.logoutButton);
    _deleteAccountButton = Engine::Ref<Engine::Button>(c.deleteAccountButton);
    _loginSignInPanel = Engine::Ref<Engine::GameObject>(c.loginSignInPanel);
    _storeLoginParent = Engine::Ref<Engine::GameObject>(c.storeLoginParent);
    // Cleared first so that a second call replaces the list instead of adding to it. Null entries
    // may stay in it, because SetActive skips them.
    _logoutPanel.clear();
    for (Engine::GameObject* o : c.logoutPanel) _logoutPanel.emplace_back(o);
    _usernameText = Engine::Ref<Engine::Text>(c.usernameText);
    _androidSignInButton = Engine::Ref<Engine::Button>(c.androidSignInButton);
    _errorWhileSigningInText = Engine::Ref<Engine::Text>(c.errorWhileSigningInText);
    _contactButton = Engine::Ref<Engine::Button>(c.contactButton);
    _kvkkButton = Engine::Ref<Engine::Button>(c.kvkkButton);
    _privacyPolicyButton = Engine::Ref<Engine::Button>(c.privacyPolicyButton);
    _playerIDParent = Engine::Ref<Engine::GameObject>(c.playerIDParent);
    _playerIDText = Engine::Ref<Engine::Text>(c.playerIDText);
    _copyPlayerIDButton = Engine::Ref<Engine::Button>(c.copyPlayerIDButton);
}

// Must be set before a login can find an account: the four strings are read when the question is
// built, not when the panel opens. The message takes the found user name as its argument; the
// title takes none.
void SettingsPanel::SetAccountFoundStrings(std::string messageTable, std::string messageKey, std::string titleTable,
                                           std::string titleKey) {
    _accountFoundMessageTable = std::move(messageTable);
    _accountFoundMessageKey = std::move(messageKey);
    _accountFoundTitleTable = std::move(titleTable);
    _accountFoundTitleKey = std::move(titleKey);
}

}  // namespace TulverminkRemaster::UI
