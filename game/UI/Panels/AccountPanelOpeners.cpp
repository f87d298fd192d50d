/*
 * Keeps two callbacks for the whole program and runs them on demand, so a caller need not know how
 * a panel opens. Setting one replaces the last; opening runs it, or logs a warning when it is
 * empty. Setters and openings alike add the reset hook that empties both.
 */
#include "UI/Panels/AccountPanelOpeners.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {

struct Openers {
    Action mainMenu;
    Action deleteAccount;
};

Openers& TheOpeners() {
    // Made on first use, so an opener can be set from any static initialiser without depending on
    // its order.
    static Openers openers;
    return openers;
}

// They point into a menu scene of a test; each test sets its own.
void ResetOpeners() { TheOpeners() = Openers{}; }

void Run(const Action& opener, const char* missing) {
    Engine::Application::AddResetHook(Engine::ResetStage::Game, &ResetOpeners);
    if (!opener) {
        Engine::Debug::LogWarning(missing);
        return;
    }
    // A copy: the opener may set another.
    Action run = opener;
    run();
}

}  // namespace

void AccountPanelOpeners::SetMainMenuOpener(Action opener) {
    Engine::Application::AddResetHook(Engine::ResetStage::Game, &ResetOpeners);
    TheOpeners().mainMenu = std::move(opener);
}

void AccountPanelOpeners::SetDeleteAccountOpener(Action opener) {
    Engine::Application::AddResetHook(Engine::ResetStage::Game, &ResetOpeners);
    TheOpeners().deleteAccount = std::move(opener);
}

void AccountPanelOpeners::OpenMainMenu() { Run(TheOpeners().mainMenu, "No main menu is set up to open"); }
void AccountPanelOpeners::OpenDeleteAccount() {
    Run(TheOpeners().deleteAccount, "No account-deletion popup is set up to open");
}

}  // namespace TulverminkRemaster::UI
