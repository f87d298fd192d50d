#pragma once
#include <string_view>
#include <vector>

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/IRunPanels.h"
#include "General/GameSystem.h"
#include "General/PausableGameSystem.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/task/RoutineHandle.h"

namespace TulverminkRemaster::Gameplay {

inline constexpr Engine::FixedText kGameManagerDuplicateText{"There can be only one GameManager!"};
using GameManagerInstanceRule = Engine::InstancePolicy::ThrowOnSecond<kGameManagerDuplicateText>;

// The run controller: it starts, pauses and resumes the run systems as a whole, handles the
// character's death (the continue offer or the end of the run) and counts the continues used. A
// scene component of the game scene, registered by Initialize; not itself a run system.
//
// It is also the character's way back into the run flow: the dead sensor pauses the run and ends
// it after a long absence through ICharacterRunFlow. Instance() is the live run controller; none
// once its scene is gone.
class GameManager : public Engine::Component,
                    public Character::ICharacterRunFlow,
                    public Engine::InstanceSlot<GameManager, GameManagerInstanceRule> {
public:
    static constexpr std::string_view kDuplicateMessage = kGameManagerDuplicateText.View();

    // Where the panel calls go; none means the run goes on without panels. The panels must outlive
    // this component.
    void SetPanels(IRunPanels* panels) { _panels = panels; }
    IRunPanels* Panels() const { return _panels; }

    // Throws std::logic_error with kDuplicateMessage, registering nothing, while another live run
    // controller is registered. Otherwise registers, zeroes ContinuedAmount, builds the system lists
    // from the systems' instances and listens for the character's death.
    void Initialize();
    // GameStarted, the power slider reset, every system started, input held back while the
    // tutorial is laid, and the ":GameStarted" design event.
    void StartGame();
    void PauseGame() override;
    // Every stoppable system resumed; the input manager stays paused while a laid tutorial is not
    // completed and its last step kept input off.
    void ResumeGame();
    // A continue: the character healed, the run resumed, the ":MapContinued" design event.
    void ResumeGameAfterDead();
    // The end of the run after a long absence, the game already paused: the continue offer and
    // the HUD go at once and the end-of-run panel opens over the money bar.
    void ShowEndOfRunAfterLongAbsence() override;

    int ContinuedAmount() const { return _continuedAmount; }
    void SetContinuedAmount(int amount) { _continuedAmount = amount; }

    // A tutorial step is waiting for its move while this routine runs; the step's own routine, so
    // that it stops counting once the step ends or its object goes.
    void SetWaitingTutorialStep(Engine::RoutineHandle stepRoutine) { _tutorialStepRoutine = stepRoutine; }
    bool IsTutorialStepWaiting() const { return _tutorialStepRoutine.IsRunning(); }
    // Set by each tutorial step as it ends: whether it gave steering back to the player. While the
    // laid tutorial is not completed and the last step kept input off, ResumeGame keeps it off.
    void SetTutorialReleasedInput(bool released) { _tutorialReleasedInput = released; }
    bool TutorialReleasedInput() const { return _tutorialReleasedInput; }

    // The live members of the three lists, in list order.
    std::vector<General::GameSystem*> GameSystems() const;
    std::vector<General::PausableGameSystem*> StoppableSystems() const;
    std::vector<General::PausableGameSystem*> DeadStopSystems() const;

    void OnDestroy() override;

private:
    void BuildSystemLists();
    void OnCharacterDead();
    void AfterDeath();
    // The run's design event: the current map's name followed by `suffix`; never fails the run.
    static void SendMapDesignEvent(std::string_view suffix);

    std::vector<Engine::Ref<General::GameSystem>> _gameSystems;
    std::vector<Engine::Ref<General::PausableGameSystem>> _stoppableSystems;
    std::vector<Engine::Ref<General::PausableGameSystem>> _deadStopSystem;
    int _continuedAmount = 0;
    IRunPanels* _panels = nullptr;
    Engine::RoutineHandle _tutorialStepRoutine;
    bool _tutorialReleasedInput = false;
};

}  // namespace TulverminkRemaster::Gameplay
