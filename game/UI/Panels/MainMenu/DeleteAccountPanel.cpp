/*
 * Runs the account deletion popup: one request to the backend, with both buttons disabled while it
 * is pending. InitializeScreen stores the token record that DeleteAccountAsync sends, so the
 * screen has to be filled before the delete button is pressed. A confirmed deletion hands empty
 * player data to the applier; other outcomes show the error and allow another try. The scene parts
 * are checked at each use, so a missing button or text is skipped.
 */
#include "UI/Panels/MainMenu/DeleteAccountPanel.h"

#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/BackendSettings.h"
#include "Services/Player/Data/Responses/SuccessResData.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"

namespace TulverminkRemaster::UI {

IUIPanelAnimation* DeleteAccountPanel::OpenCloseAnimation() {
    if (UIPopupAnimation* popup = _popupAnimation.Get()) return popup;
    // The fallback is a member, so the returned pointer stays valid as long as the panel does.
    return &_noAnimation;
}

void DeleteAccountPanel::Initialize() {
    UIPanelSingleton<DeleteAccountPanel, DeleteAccountPanelData>::Initialize();
    // The listeners hold this Ref and not a bare pointer, so a click that arrives after the panel
    // is gone does nothing.
    Engine::Ref<DeleteAccountPanel> self(this);
    if (Engine::Button* remove = _deleteButton.Get()) {
        // Cleared first, so a repeated Initialize does not stack listeners; two of them would
        // start two deletions on one click.
        remove->onClick().RemoveAllListeners();
        remove->onClick().AddListener([self] {
            if (DeleteAccountPanel* panel = self.Get()) panel->DeleteAccount();
        });
    }
    if (Engine::Button* cancel = _cancelButton.Get()) {
        cancel->onClick().RemoveAllListeners();
        cancel->onClick().AddListener([self] {
            if (DeleteAccountPanel* panel = self.Get()) panel->Close();
        });
    }
}

void DeleteAccountPanel::InitializeScreen(const DeleteAccountPanelData& panelData) {
    UIPanelSingleton<DeleteAccountPanel, DeleteAccountPanelData>::InitializeScreen(panelData);
    // An error left from an earlier attempt must not greet the player when the popup is filled
    // again.
    ShowError(false);
    _tokenReqData = panelData.TokenReqData;
}

void DeleteAccountPanel::Close() {
    if (MenuUIManager* manager = MenuUIManager::Instance())
        manager->HidePanel(*this);
    else
        Engine::Debug::LogWarning("DeleteAccountPanel: no MenuUIManager to close the popup");
}

void DeleteAccountPanel::DeleteAccount() { Engine::Tasks::Run(*this, DeleteAccountAsync()); }

Engine::Task<void> DeleteAccountPanel::DeleteAccountAsync() {
    ShowError(false);
    // Has to happen before the co_await: while the reply is pending the menu keeps running, and a
    // second click would start another deletion or close the popup under the first.
    SetButtonsInteractable(false);
    const std::optional<Services::Data::SuccessResData> reply =
        co_await MakeRequest<Services::Data::SuccessResData>(Services::BackendSettings::DeletePlayerDataURL(),
                                                             _tokenReqData, RequestTimeoutSeconds);
    // A missing reply and a reply that reports no success take the same way out, to the error
    // below.
    if (reply && reply->Success()) {
        if (Services::NewRemoteDataApplier* applier = Services::NewRemoteDataApplier::Instance()) {
            // The restart takes the player away from here; the buttons stay off until then.
            applier->ApplyNewPlayerData("", Services::PlayerDataController::GetNewEmptyPlayerData());
            co_return;
        }
        // Nothing would restart the game: the popup must not stay disabled.
        Engine::Debug::LogWarning("DeleteAccountPanel: no new remote data applier; the deletion cannot restart the game");
    }
    ShowError(true);
    SetButtonsInteractable(true);
}

void DeleteAccountPanel::SetButtonsInteractable(bool on) {
    if (Engine::Button* remove = _deleteButton.Get()) remove->SetInteractable(on);
    if (Engine::Button* cancel = _cancelButton.Get()) cancel->SetInteractable(on);
}

void DeleteAccountPanel::ShowError(bool shown) {
    if (Engine::GameObject* error = _errorMessageText.Get()) error->SetActive(shown);
}

void DeleteAccountPanel::SetPopupAnimation(UIPopupAnimation* animation) {
    _popupAnimation = Engine::Ref<UIPopupAnimation>(animation);
}
void DeleteAccountPanel::SetDeleteButton(Engine::Button* button) { _deleteButton = Engine::Ref<Engine::Button>(button); }
void DeleteAccountPanel::SetCancelButton(Engine::Button* button) { _cancelButton = Engine::Ref<Engine::Button>(button); }
void DeleteAccountPanel::SetErrorMessageText(Engine::GameObject* text) {
    _errorMessageText = Engine::Ref<Engine::GameObject>(text);
}

}  // namespace TulverminkRemaster::UI
