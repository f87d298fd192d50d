#pragma once
#include <string>

#include "UI/UIManagers/UIManager.h"
#include "UI/UIManagers/UIPanelField.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::UI {

// The menu scene's panels; each is written with its own record and generators.
class MainMenuPanel;
class CharacterPanel;
class LeaderboardPanel;
class SettingsPanel;
class TasksPanel;
class LanguageSelectPanel;
class LoginPanel;
class SignInPanel;
class DeleteAccountPanel;
class TicketPanel;
class YesNoPopupPanel;

// The menu scene's manager: the main menu, the characters panel and the popups and panels the
// main menu opens. Prepared by the menu's initializer; it has no per-frame work.
inline constexpr Engine::FixedText kMenuUIManagerDuplicateText{"Multiple MenuUIManager instances in the scene!"};

class MenuUIManager
    : public UIManager,
      public Engine::InstanceSlot<MenuUIManager, Engine::InstancePolicy::ErrorKeepFirst<kMenuUIManagerDuplicateText>> {
public:
    static constexpr const char* kDuplicateMessage = kMenuUIManagerDuplicateText.value;

    // Registers this manager as Instance and as the current manager when no live one is registered
    // (one destroyed with an earlier menu scene counts as none; otherwise logs the error and goes
    // on without registering), then prepares its panels in this order: main menu, characters,
    // leaderboard, settings, tasks, language, login, sign-up, yes/no, delete account, ticket.
    // A field with no panel is reported and skipped.
    void Initialize() override;

    // The scene's panels (the scene sees their full types).
    template <class P> void SetMainMenuPanel(P* panel) { _mainMenuPanel.Assign(panel); }
    template <class P> void SetCharacterPanel(P* panel) { _characterPanel.Assign(panel); }
    // The four panels the main menu opens over itself come with their live generators:
    // `SetSettingsPanel<SettingsPanelDataGenerator>(panel)`.
    template <class TGenerator, class P> void SetLeaderboardPanel(P* panel) {
        _leaderboardPanel.AssignWithGenerator<TGenerator>(panel);
    }
    template <class TGenerator, class P> void SetSettingsPanel(P* panel) {
        _settingsPanel.AssignWithGenerator<TGenerator>(panel);
    }
    template <class TGenerator, class P> void SetTasksPanel(P* panel) { _tasksPanel.AssignWithGenerator<TGenerator>(panel); }
    template <class P> void SetLanguageSelectPanel(P* panel) { _languageSelectPanel.Assign(panel); }
    template <class P> void SetLoginPanel(P* panel) { _loginPanel.Assign(panel); }
    template <class P> void SetSignInPanel(P* panel) { _signInPanel.Assign(panel); }
    template <class P> void SetDeleteAccountPanel(P* panel) { _deleteAccountPanel.Assign(panel); }
    template <class TGenerator, class P> void SetTicketPanel(P* panel) { _ticketPanel.AssignWithGenerator<TGenerator>(panel); }
    // The yes/no popup with the generator that fills it for an account change: a newer record
    // found at start-up is offered through `TGenerator`'s new-remote-data mode.
    template <class TGenerator, class P>
    void SetYesNoPopupPanel(P* panel) {
        _yesNoPopupPanel.Assign(panel);
        _offerNewRemoteData = panel ? &OfferNewRemoteDataAs<TGenerator, P> : nullptr;
    }

    UI::MainMenuPanel* GetMainMenuPanel() const { return _mainMenuPanel.Get(); }
    UI::CharacterPanel* GetCharacterPanel() const { return _characterPanel.Get(); }
    UI::LeaderboardPanel* GetLeaderboardPanel() const { return _leaderboardPanel.Get(); }
    UI::SettingsPanel* GetSettingsPanel() const { return _settingsPanel.Get(); }
    UI::TasksPanel* GetTasksPanel() const { return _tasksPanel.Get(); }
    UI::LanguageSelectPanel* GetLanguageSelectPanel() const { return _languageSelectPanel.Get(); }
    UI::LoginPanel* GetLoginPanel() const { return _loginPanel.Get(); }
    UI::SignInPanel* GetSignInPanel() const { return _signInPanel.Get(); }
    UI::DeleteAccountPanel* GetDeleteAccountPanel() const { return _deleteAccountPanel.Get(); }
    UI::TicketPanel* GetTicketPanel() const { return _ticketPanel.Get(); }
    UI::YesNoPopupPanel* GetYesNoPopupPanel() const { return _yesNoPopupPanel.Get(); }

    // Opens that panel on top with a fresh record of its live generator; false, with a warning,
    // when the panel or its generator is missing.
    bool ShowSettingsPanel() { return ShowLive(_settingsPanel, "_settingsPanel"); }
    bool ShowLeaderboardPanel() { return ShowLive(_leaderboardPanel, "_leaderboardPanel"); }
    bool ShowTasksPanel() { return ShowLive(_tasksPanel, "_tasksPanel"); }
    bool ShowTicketPanel() { return ShowLive(_ticketPanel, "_ticketPanel"); }

    // Puts the yes/no popup's generator into its new-remote-data mode and opens the popup on top
    // with its record. False, with nothing done, when the popup (or its generator) is missing.
    bool OfferNewRemoteData();

    // The money bar beside a main menu just filled: shown only once the tutorial is done, since in tutorial mode the fill hid it and a show would cancel that hide. A missing
    // money generator leaves the bar hidden, with a warning.
    void ShowMoneyPanelAfterMainMenu(bool tutorialCompleted);

private:
    template <class TPanel>
    bool ShowLive(const UIPanelField<TPanel>& field, const char* fieldName);

    template <class TGenerator, class P>
    static bool OfferNewRemoteDataAs(MenuUIManager& manager, UIPanelBase& panel) {
        TGenerator* generator = TGenerator::Instance();
        if (!generator) {
            Engine::Debug::LogWarning("MenuUIManager: the yes/no popup has no generator");
            return false;
        }
        generator->SetModeToNewRemoteDataAvailable();
        manager.ShowPanelToTop(static_cast<P&>(panel), generator->GenerateData());
        return true;
    }

    // In declaration order; Initialize prepares them in its own order.
    UIPanelField<UI::MainMenuPanel> _mainMenuPanel;
    UIPanelField<UI::CharacterPanel> _characterPanel;
    UIPanelField<UI::LeaderboardPanel> _leaderboardPanel;
    UIPanelField<UI::SettingsPanel> _settingsPanel;
    UIPanelField<UI::TasksPanel> _tasksPanel;
    UIPanelField<UI::LanguageSelectPanel> _languageSelectPanel;
    UIPanelField<UI::LoginPanel> _loginPanel;
    UIPanelField<UI::SignInPanel> _signInPanel;
    UIPanelField<UI::DeleteAccountPanel> _deleteAccountPanel;
    UIPanelField<UI::TicketPanel> _ticketPanel;
    UIPanelField<UI::YesNoPopupPanel> _yesNoPopupPanel;
    bool (*_offerNewRemoteData)(MenuUIManager&, UIPanelBase&) = nullptr;

};

template <class TPanel>
bool MenuUIManager::ShowLive(const UIPanelField<TPanel>& field, const char* fieldName) {
    using Result = typename UIPanelField<TPanel>::ShowResult;
    switch (field.ShowWithLiveRecord(*this)) {
        case Result::Shown: return true;
        case Result::NoPanel: Engine::Debug::LogWarning(std::string("MenuUIManager has no ") + fieldName); break;
        case Result::NoGenerator:
            Engine::Debug::LogWarning(std::string("MenuUIManager: ") + fieldName + " has no data generator");
            break;
    }
    return false;
}

}  // namespace TulverminkRemaster::UI
