/*
 * Turns the run's panel requests into calls on the live GameUIManager. The manager, panels and
 * generators are looked up through their static Instance on each call, so no pointer is kept that
 * could outlive its scene. Ordinary panels go through the Show and Hide templates, while the money
 * bar uses the manager's own calls for it.
 */
#include "Scenes/GameRunPanels.h"

#include <string>

#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/ContinuePanelDataGenerator.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/GameplayPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Scenes {

namespace {

// The argument completes the error sentence, as in "No GameUIManager to show a panel". Null is
// passed back, so callers must test the result.
UI::GameUIManager* Manager(const char* call) {
    UI::GameUIManager* m = UI::GameUIManager::Instance();
    if (!m) Engine::Debug::LogError(std::string("No GameUIManager to ") + call);
    return m;
}

// The name serves the log only; the type alone decides which instance is found.
template <class TPanel>
TPanel* Panel(const char* name) {
    TPanel* p = TPanel::Instance();
    if (!p) Engine::Debug::LogError(std::string("There is no ") + name + " registered");
    return p;
}

template <class TGenerator>
TGenerator* Generator(const char* name) {
    TGenerator* g = TGenerator::Instance();
    if (!g) Engine::Debug::LogError(std::string("There is no ") + name + " registered");
    return g;
}

// All three lookups run before the test, so each missing piece logs its own error: without a
// manager and a generator, one call logs two lines and shows nothing. The record is generated only
// once all three are there.
template <class TPanel, class TGenerator>
void Show(const char* panelName, const char* generatorName) {
    UI::GameUIManager* m = Manager("show a panel");
    TPanel* p = Panel<TPanel>(panelName);
    TGenerator* g = Generator<TGenerator>(generatorName);
    if (m && p && g) m->ShowPanelToTop(*p, g->GenerateData());
}

// Hiding needs no record, so no generator is looked up.
template <class TPanel>
void Hide(const char* panelName, bool isInstant) {
    UI::GameUIManager* m = Manager("hide a panel");
    TPanel* p = Panel<TPanel>(panelName);
    if (m && p) m->HidePanel(*p, {}, isInstant);
}

}  // namespace

void GameRunPanels::ShowGameplayPanel() {
    Show<UI::GameplayPanel, UI::GameplayPanelDataGenerator>("GameplayPanel", "GameplayPanelDataGenerator");
}

void GameRunPanels::MakeGameplayPanelNonInteractable() {
    // Goes straight to the panel, so this works without a manager.
    if (UI::GameplayPanel* p = Panel<UI::GameplayPanel>("GameplayPanel")) p->MakeNonInteractable();
}

void GameRunPanels::HideGameplayPanel(bool isInstant) { Hide<UI::GameplayPanel>("GameplayPanel", isInstant); }

void GameRunPanels::HideContinuePanel(bool isInstant) { Hide<UI::ContinuePanel>("ContinuePanel", isInstant); }

// The manager takes the record alone, so no MoneyPanel is looked up here.
void GameRunPanels::ShowMoneyPanel() {
    UI::GameUIManager* m = Manager("show the money bar");
    auto* g = Generator<UI::MoneyPanelDataGenerator>("MoneyPanelDataGenerator");
    if (m && g) m->ShowMoneyPanel(g->GenerateData());
}

void GameRunPanels::HideMoneyPanel() {
    if (UI::GameUIManager* m = Manager("hide the money bar")) m->HideMoneyPanel();
}

void GameRunPanels::ShowContinuePanel() {
    Show<UI::ContinuePanel, UI::ContinuePanelDataGenerator>("ContinuePanel", "ContinuePanelDataGenerator");
}

void GameRunPanels::ShowDeadPanel() {
    Show<UI::DeadPanel, UI::DeadPanelDataGenerator>("DeadPanel", "DeadPanelDataGenerator");
}

}  // namespace TulverminkRemaster::Scenes
