/*
 * Turns the popup's three buttons into one of two outcomes, resuming the run or ending it. Both
 * set _decided and then hide the popup, and the follow-up work runs in the hide callback, so
 * nothing resumes or opens while the popup is still closing. InitializeScreen clears _decided for
 * the next opening.
 */
#include "UI/Panels/PausePanel.h"

#include "Gameplay/GameManager.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"


namespace TulverminkRemaster::UI {

void PausePanel::SetResumeButton(Engine::Button* button) { _resume = Engine::Ref<Engine::Button>(button); }
void PausePanel::SetExitButton(Engine::Button* button) { _exit = Engine::Ref<Engine::Button>(button); }
void PausePanel::SetCloseButton(Engine::Button* button) { _close = Engine::Ref<Engine::Button>(button); }

void PausePanel::Initialize() {
    UIPanelSingleton<PausePanel, PausePanelData>::Initialize();
    // Takes a member function pointer so that all three buttons share the same null check and
    // listener reset; a button the scene lacks is skipped.
    auto bind = [this](Engine::Button* button, void (PausePanel::*action)()) {
        if (!button) return;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(*this, [this, action] { (this->*action)(); });
    };
    bind(_close.Get(), &PausePanel::ClosePanel);
    bind(_resume.Get(), &PausePanel::Resume);
    bind(_exit.Get(), &PausePanel::Exit);
}

void PausePanel::InitializeScreen(const PausePanelData& panelData) {
    UIPanelSingleton<PausePanel, PausePanelData>::InitializeScreen(panelData);
    _decided = false;
}

void PausePanel::ClosePanel() { Resume(); }

void PausePanel::Resume() {
    if (_decided) return;
    GameUIManager* manager = GameUIManager::Instance();
    if (!manager) {
        Engine::Debug::LogError(kMissingManagerMessage);
        return;
    }
    // Set only after the manager is found, so a failed attempt leaves the popup able to take a
    // decision later.
    _decided = true;
    manager->HidePanel(*this, [] {
        if (Gameplay::GameManager* game = Gameplay::GameManager::Instance()) game->ResumeGame();
    });
}

void PausePanel::Exit() {
    if (_decided) return;
    GameUIManager* manager = GameUIManager::Instance();
    if (!manager) {
        Engine::Debug::LogError(kMissingManagerMessage);
        return;
    }
    _decided = true;
    // The HUD's hide has no callback; only the popup's own hide leads on to the end-of-run panel.
    if (GameplayPanel* hud = GameplayPanel::Instance()) manager->HidePanel(*hud);
    // The manager may be gone with its scene by the time the popup has closed.
    Engine::Ref<GameUIManager> managerRef(manager);
    manager->HidePanel(*this, [managerRef] {
        if (GameUIManager* m = managerRef.Get()) OpenEndOfRun(*m);
    });
}

void PausePanel::OpenEndOfRun(UIManager& manager) {
    // A missing money generator costs only the money bar: the error is logged and the end-of-run
    // panel is still tried.
    if (MoneyPanelDataGenerator* money = MoneyPanelDataGenerator::Instance())
        manager.ShowMoneyPanel(money->GenerateData());
    else
        Engine::Debug::LogError(kMissingMoneyGeneratorMessage);
    if (!ShowDeadPanelOnTop(manager)) Engine::Debug::LogError(kMissingDeadPanelMessage);
}

bool PausePanel::ShowDeadPanelOnTop(UIManager& manager) {
    DeadPanel* dead = DeadPanel::Instance();
    DeadPanelDataGenerator* generator = DeadPanelDataGenerator::Instance();
    // Both are checked before anything is shown, so the panel never opens without a real run
    // record. The caller logs the failure.
    if (!dead || !generator) return false;
    manager.ShowPanelToTop<DeadPanelData>(*dead, generator->GenerateData());
    return true;
}

}  // namespace TulverminkRemaster::UI
