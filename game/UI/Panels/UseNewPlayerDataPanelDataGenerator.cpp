/*
 * Builds the record that the yes/no popup shows when the player's account or stored game is about
 * to change. Setting a mode replaces both texts and both callbacks, and GenerateData then copies
 * them into a record. The callbacks capture nothing and look their services up when pressed, so
 * they hold no pointer that could go stale between the mode being set and the answer. A mode
 * therefore has to be set before the record is generated.
 */
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"

#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/AccountAnalytics.h"
#include "UI/Panels/AccountPanelOpeners.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {

// Logs a missing applier here so that the Yes callbacks need only a null check. The result can be
// null and must be tested before use.
Services::NewRemoteDataApplier* Applier() {
    Services::NewRemoteDataApplier* applier = Services::NewRemoteDataApplier::Instance();
    if (!applier) Engine::Debug::LogError("There is no NewRemoteDataApplier to change the account");
    return applier;
}

}  // namespace

void UseNewPlayerDataPanelDataGenerator::SetModeToNewRemoteDataAvailable() {
    _title = _localizedStrings.NewGameFoundTitle.GetLocalizedString();
    _message = _localizedStrings.NewGameFoundMessage.GetLocalizedString();
    // The menu manager is checked before anything opens, so without one neither the main menu nor
    // the money panel is requested.
    _noButtonCallback = [] {
        MenuUIManager* menu = MenuUIManager::Instance();
        if (!menu) {
            Engine::Debug::LogError("There is no MenuUIManager to open the main menu");
            return;
        }
        AccountPanelOpeners::OpenMainMenu();
        menu->ShowMoneyPanelAfterMainMenu(MainMenuPanelDataGenerator::IsTutorialCompleted());
    };
    // The token and the new record are both read at the press, so the applier gets what the player
    // controller holds then.
    _yesButtonCallback = [] {
        Services::PlayerDataController* player = Services::PlayerDataController::Instance();
        Services::NewRemoteDataApplier* applier = Applier();
        if (!player || !applier) return;
        applier->ApplyNewPlayerData(player->GetToken(), player->NewRemotePlayerData());
    };
}

void UseNewPlayerDataPanelDataGenerator::SetModeToLogOut() {
    _title = _localizedStrings.LogOutTitle.GetLocalizedString();
    _message = _localizedStrings.LogOutMessage.GetLocalizedString();
    // Cleared on purpose: if the new-data mode was set earlier, its No would otherwise still be
    // here and open the main menu from the log-out question.
    _noButtonCallback = {};
    _yesButtonCallback = [] {
        if (Services::NewRemoteDataApplier* applier = Applier())
            applier->ApplyNewPlayerData(std::string(), Services::PlayerDataController::GetNewEmptyPlayerData());
    };
}

// Differs from the other login mode only in its message; title and callbacks are the same.
void UseNewPlayerDataPanelDataGenerator::SetModeToExistGameWillBeDeleted() {
    _title = _localizedStrings.SwitchAccountTitle.GetLocalizedString();
    _message = _localizedStrings.SwitchAccountWillBeDeletedMessage.GetLocalizedString();
    SetLoginCallbacks();
}

void UseNewPlayerDataPanelDataGenerator::SetModeToSwitchToNewAccountOldOneWillBeStay() {
    _title = _localizedStrings.SwitchAccountTitle.GetLocalizedString();
    _message = _localizedStrings.SwitchAccountWillBeStayedMessage.GetLocalizedString();
    SetLoginCallbacks();
}

void UseNewPlayerDataPanelDataGenerator::SetLoginCallbacks() {
    _noButtonCallback = [] {
        if (Services::LoginService* login = Services::LoginService::Instance()) login->ClearRequestInProgress();
    };
    // The login reply is read at the press, not when the mode was set.
    _yesButtonCallback = [] {
        // Logged before the account check, so a press that finds no logged-in user is still
        // counted.
        LogLoginEvent("LoginPanel", "LoginPanel", "email");
        Services::LoginService* login = Services::LoginService::Instance();
        // Both pointers are tested here because the apply call below dereferences the user twice.
        if (!login || !login->NewUser()) {
            Engine::Debug::LogError("There is no logged-in account to switch to");
            return;
        }
        if (Services::NewRemoteDataApplier* applier = Applier())
            applier->ApplyNewPlayerData(login->NewUser()->Token(), login->NewUser()->ToGetUserResData());
    };
}

// Returns a copy, so setting another mode later does not alter a record already handed out. Before
// the first mode is set, the texts and callbacks are empty.
YesNoPopupPanelData UseNewPlayerDataPanelDataGenerator::GenerateData() {
    YesNoPopupPanelData data;
    data.Message = _message;
    data.Title = _title;
    data.NoButtonCallback = _noButtonCallback;
    data.YesButtonCallback = _yesButtonCallback;
    return data;
}

void UseNewPlayerDataPanelDataGenerator::LogLoginEvent(std::string_view screenName, std::string_view screenClass,
                                                       std::string_view loginType) {
    AccountAnalytics::LogLoginEvent(screenName, screenClass, loginType);
    Engine::Debug::Log("Login event logged");
}

}  // namespace TulverminkRemaster::UI
