#pragma once

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {
class LanguageSelectPanel;
class LoginPanel;
class SettingsPanel;
class SignInPanel;
class YesNoPopupPanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// The menu's five account popups: settings, language, e-mail login, e-mail sign-up and the
// yes/no question of every account change.
struct AccountPanels {
    UI::SettingsPanel* settingsPanel = nullptr;
    UI::LanguageSelectPanel* languageSelectPanel = nullptr;
    UI::LoginPanel* loginPanel = nullptr;
    UI::SignInPanel* signInPanel = nullptr;
    UI::YesNoPopupPanel* yesNoPopupPanel = nullptr;
};

// Builds the five popups under `parent` (the menu manager's inactive popup parent), each a popup
// over a full-screen dim that takes every touch, every control authored active (so the panels'
// Initialize collects it) but the game-service failure notice and the Apple button. The manager
// then prepares them as it prepares every panel it holds.
AccountPanels BuildAccountPanels(Engine::RectTransform& parent);

}  // namespace TulverminkRemaster::Scenes
