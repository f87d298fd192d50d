#pragma once

namespace TulverminkRemaster::Gameplay {

// The panels the run controller and the run's initializer open and close, each shown with a
// freshly generated record. The game scene plugs in the implementation over the game scene's UI
// manager; with none plugged in the run goes on without panels.
class IRunPanels {
public:
    virtual ~IRunPanels() = default;

    // The HUD on top, interactable.
    virtual void ShowGameplayPanel() = 0;
    virtual void MakeGameplayPanelNonInteractable() = 0;
    // With its close animation, or at once.
    virtual void HideGameplayPanel(bool isInstant) = 0;
    virtual void HideContinuePanel(bool isInstant) = 0;
    virtual void ShowMoneyPanel() = 0;
    virtual void HideMoneyPanel() = 0;
    // The continue offer on top.
    virtual void ShowContinuePanel() = 0;
    // The end-of-run panel on top.
    virtual void ShowDeadPanel() = 0;
};

}  // namespace TulverminkRemaster::Gameplay
