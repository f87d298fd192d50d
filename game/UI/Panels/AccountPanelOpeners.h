#pragma once
#include "UI/Action.h"

namespace TulverminkRemaster::UI {

// The two panels the account panels open but the menu scene owns: the main menu (after a newer
// backend record is declined) and the account-deletion popup. The menu scene's builder sets how
// each opens; until it does, an opening logs a warning and shows nothing.
class AccountPanelOpeners {
public:
    AccountPanelOpeners() = delete;

    static void SetMainMenuOpener(Action opener);
    static void SetDeleteAccountOpener(Action opener);

    // The main menu through the menu's manager.
    static void OpenMainMenu();
    static void OpenDeleteAccount();
};

}  // namespace TulverminkRemaster::UI
