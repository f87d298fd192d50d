/*
 * Prepares the menu scene's panels with placeholder records and handles two later openings, the
 * remote-data offer and the money bar.
 */
#include "UI/UIManagers/MenuUIManager.h"

#include <string>

#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {
// A missing panel is reported and skipped: the menu goes on without it.
template <class TPanel>
void Prepare(UIManager& manager, const UIPanelField<TPanel>& field, const char* fieldName) {
    // False means the field has no live panel, whether it was never assigned or was destroyed
    // later.
    if (!field.InitializeWithPlaceholder(manager))
        Engine::Debug::LogWarning(std::string("MenuUIManager has no ") + fieldName);
}
}  // namespace

void MenuUIManager::Initialize() {
    // A second manager logs the error and is not registered; its panels are still prepared.
    if (RegisterInstance(this) != Engine::Registration::Refused) SetCurrentUIManager(this);
    Prepare(*this, _mainMenuPanel, "_mainMenuPanel");
    Prepare(*this, _characterPanel, "_characterPanel");
    Prepare(*this, _leaderboardPanel, "_leaderboardPanel");
    Prepare(*this, _settingsPanel, "_settingsPanel");
    Prepare(*this, _tasksPanel, "_tasksPanel");
    Prepare(*this, _languageSelectPanel, "_languageSelectPanel");
    Prepare(*this, _loginPanel, "_loginPanel");
    Prepare(*this, _signInPanel, "_signInPanel");
    Prepare(*this, _yesNoPopupPanel, "_yesNoPopupPanel");
    Prepare(*this, _deleteAccountPanel, "_deleteAccountPanel");
    Prepare(*this, _ticketPanel, "_ticketPanel");
}

// The function pointer was chosen together with the popup in SetYesNoPopupPanel and casts it back
// to that panel type, so the two must be replaced together. Both are tested because the pointer
// stays set after the popup itself is destroyed.
bool MenuUIManager::OfferNewRemoteData() {
    UIPanelBase* popup = _yesNoPopupPanel.Base();
    if (!popup || !_offerNewRemoteData) return false;
    return _offerNewRemoteData(*this, *popup);
}

void MenuUIManager::ShowMoneyPanelAfterMainMenu(bool tutorialCompleted) {
    if (!tutorialCompleted) return;
    // Looked up at each call, so a generator replaced between two openings is picked up.
    MoneyPanelDataGenerator* money = MoneyPanelDataGenerator::Instance();
    if (!money) {
        Engine::Debug::LogWarning("MenuUIManager: there is no MoneyPanelDataGenerator; the money bar stays hidden");
        return;
    }
    // The defaults apply: the bar plays its open animation with no callback, under this manager's
    // money parent. If no bar is registered, ShowMoneyPanel logs an error and shows nothing.
    ShowMoneyPanel(money->GenerateData());
}

}  // namespace TulverminkRemaster::UI
