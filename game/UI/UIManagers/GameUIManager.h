#pragma once
#include "UI/UIManagers/UIManager.h"
#include "UI/UIManagers/UIPanelField.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::UI {

// The game scene's panels; each is written with its own record and generators.
class PausePanel;
class GameplayPanel;
class ContinuePanel;
class DeadPanel;
class HealPanel;

inline constexpr Engine::FixedText kGameUIManagerDuplicateText{"There can be only one GameUIManager!"};

// The game scene's manager: the HUD, the pause popup, the continue popup, the end-of-run panel and
// the heal flash. Prepared by the gameplay initializer; it has no per-frame work.
//
// Instance() is none before the first game scene's Initialize and after its scene was destroyed.
class GameUIManager
    : public UIManager,
      public Engine::InstanceSlot<GameUIManager, Engine::InstancePolicy::ErrorKeepFirst<kGameUIManagerDuplicateText>> {
public:
    static constexpr const char* kDuplicateMessage = kGameUIManagerDuplicateText.value;

    // Registers this manager as Instance and as the current manager when no live one is registered
    // (otherwise logs the error and goes on unregistered), then prepares its panels in this order:
    // gameplay, pause, continue, dead, heal. An unassigned panel is reported and skipped.
    void Initialize() override;

    // The scene's panels (the scene sees their full types).
    template <class P> void SetPausePanel(P* panel) { _pausePanel.Assign(panel); }
    template <class P> void SetGameplayPanel(P* panel) { _gameplayPanel.Assign(panel); }
    template <class P> void SetContinuePanel(P* panel) { _continuePanel.Assign(panel); }
    template <class P> void SetDeadPanel(P* panel) { _deadPanel.Assign(panel); }
    template <class P> void SetHealPanel(P* panel) { _healPanel.Assign(panel); }
    UI::PausePanel* GetPausePanel() const { return _pausePanel.Get(); }
    UI::GameplayPanel* GetGameplayPanel() const { return _gameplayPanel.Get(); }
    UI::ContinuePanel* GetContinuePanel() const { return _continuePanel.Get(); }
    UI::DeadPanel* GetDeadPanel() const { return _deadPanel.Get(); }
    UI::HealPanel* GetHealPanel() const { return _healPanel.Get(); }

private:
    UIPanelField<UI::PausePanel> _pausePanel;
    UIPanelField<UI::GameplayPanel> _gameplayPanel;
    UIPanelField<UI::ContinuePanel> _continuePanel;
    UIPanelField<UI::DeadPanel> _deadPanel;
    UIPanelField<UI::HealPanel> _healPanel;
};

}  // namespace TulverminkRemaster::UI
