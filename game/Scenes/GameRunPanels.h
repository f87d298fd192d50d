#pragma once
#include "Gameplay/IRunPanels.h"

namespace TulverminkRemaster::Scenes {

// The run's panel calls over the game scene's UI manager: each panel shown with a fresh record
// from its live generator. A panel, generator or manager that is missing logs an error once per
// call and the run goes on.
class GameRunPanels final : public Gameplay::IRunPanels {
public:
    void ShowGameplayPanel() override;
    void MakeGameplayPanelNonInteractable() override;
    void HideGameplayPanel(bool isInstant) override;
    void HideContinuePanel(bool isInstant) override;
    void ShowMoneyPanel() override;
    void HideMoneyPanel() override;
    void ShowContinuePanel() override;
    void ShowDeadPanel() override;
};

}  // namespace TulverminkRemaster::Scenes
