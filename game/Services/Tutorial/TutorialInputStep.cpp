/*
 * Holds the game at a tutorial obstacle until the player makes the requested move, then carries
 * that move out. Activate pauses the run, spawns the hint and starts WaitForInput, which uses
 * ReadInput and CheckInput once a frame. The record that passes the check is the one handed on to
 * the character, so detectors and keys are not read a second time. The routine's handle goes to
 * GameManager, which Activate asks first whether a step is already waiting. Singletons that do not
 * exist are skipped.
 */
#include "Services/Tutorial/TutorialInputStep.h"

#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "Services/DoubleTapDetector.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/SwipeDetector.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::Services {

using Gameplay::Character::CharacterInputData;
using Gameplay::Tutorial::WaitForInputTutorialObject;
using Gameplay::Tutorial::WantedInput;

namespace {

// The hint of a waiting step. Owned by the routine's frame, so a routine stopped from outside (its
// obstacle pooled, its scene gone) takes the hint with it.
class SpawnedHint {
public:
    explicit SpawnedHint(Engine::Ref<Engine::GameObject> hint) : _hint(hint) {}
    SpawnedHint(const SpawnedHint&) = delete;
    SpawnedHint& operator=(const SpawnedHint&) = delete;
    ~SpawnedHint() { Destroy(); }

    // Runs twice when the wait completes, once from the routine and once from the destructor;
    // after the reset the second run finds nothing to destroy.
    void Destroy() {
        if (Engine::GameObject* hint = _hint.Get()) Engine::Destroy(hint);
        _hint.Reset();
    }

private:
    Engine::Ref<Engine::GameObject> _hint;
};

// An empty ref means no hint: either the step names no template or the template did not load.
// SpawnedHint accepts it and destroys nothing.
Engine::Ref<Engine::GameObject> SpawnHint(const WaitForInputTutorialObject& step) {
    if (step.TutorialObject().IsEmpty()) return {};
    // A template that cannot be loaded is reported by the registry; the step still waits.
    const Engine::Template* tmpl = Engine::TemplateRegistry::Load(step.TutorialObject().path);
    if (!tmpl) return {};
    return Engine::Ref<Engine::GameObject>(Engine::Instantiate(*tmpl));
}

// Bound to the step: it never resumes once the step's object is switched off or destroyed.
Engine::Task<> WaitForInput(WaitForInputTutorialObject& step, Engine::Ref<Engine::GameObject> hintObject) {
    SpawnedHint hint(hintObject);
    CharacterInputData data = TutorialInputStep::ReadInput();
    while (!TutorialInputStep::CheckInput(step, data)) {
        co_await Engine::NextFrame();
        data = TutorialInputStep::ReadInput();
    }

    if (Gameplay::GameManager* gameManager = Gameplay::GameManager::Instance()) {
        // Set before ResumeGame, so whatever ResumeGame triggers already sees this step's choice.
        gameManager->SetTutorialReleasedInput(step.EnableInputAfterTutorial());
        gameManager->ResumeGame();
    }
    hint.Destroy();
    if (!step.EnableInputAfterTutorial())
        if (auto* input = Gameplay::Character::CharacterInputManager::Instance()) input->Pause();
    // The whole record, so a move made together with the awaited one happens too.
    if (auto* ground = Gameplay::Character::CharacterGroundMovement::Instance()) ground->HandleInput(data);
    if (data.WantToUsePowerUp) {
        if (auto* character = Gameplay::Character::CharacterManager::Instance()) character->UsePowerUp();
        // Does not depend on the character lookup, so completion is stored even when no
        // CharacterManager exists.
        if (LocalPersistentDataManager* store = LocalPersistentDataManager::Instance()) store->SetTutorialCompleted();
    }
}

}  // namespace

void TutorialInputStep::Activate(WaitForInputTutorialObject& step) {
    Gameplay::GameManager* gameManager = Gameplay::GameManager::Instance();
    if (gameManager && gameManager->IsTutorialStepWaiting()) return;
    // Pausing has to precede Start: the first check can pass inside Start and resume the game, and
    // a later pause would then undo that.
    if (gameManager) gameManager->PauseGame();
    Engine::Ref<Engine::GameObject> hint = SpawnHint(step);
    const Engine::RoutineHandle routine = Engine::Routines::Start(step, &WaitForInput, step, hint);
    if (gameManager) gameManager->SetWaitingTutorialStep(routine);
}

// Other wishes in the record do not matter: a jump step passes on left plus jump, but not on left
// alone.
bool TutorialInputStep::CheckInput(const WaitForInputTutorialObject& step, const CharacterInputData& data) {
    switch (step.GetWantedInput()) {
        case WantedInput::WantGoLeft: return data.WantGoLeft;
        case WantedInput::WantGoRight: return data.WantGoRight;
        case WantedInput::WantJump: return data.WantJump;
        case WantedInput::WantCrouch: return data.WantCrouch;
        case WantedInput::WantToUsePowerUp: return data.WantToUsePowerUp;
    }
    return false;
}

CharacterInputData TutorialInputStep::ReadInput() {
    using Engine::Input;
    using Engine::KeyCode;
    const SwipeDetector* swipeDetector = SwipeDetector::Instance();
    const DoubleTapDetector* doubleTapDetector = DoubleTapDetector::Instance();
    // Without a swipe detector the keys alone decide the four directions.
    const Swipe swipe = swipeDetector ? swipeDetector->CurrentSwipe() : Swipe::None;

    CharacterInputData data;
    // One swipe sets at most one direction, while keys can add others: Swipe::Up with D pressed
    // gives both WantJump and WantGoRight.
    data.WantGoLeft = swipe == Swipe::Left || Input::GetKeyDown(KeyCode::A);
    data.WantGoRight = swipe == Swipe::Right || Input::GetKeyDown(KeyCode::D);
    data.WantJump = swipe == Swipe::Up || Input::GetKeyDown(KeyCode::Space);
    data.WantCrouch = swipe == Swipe::Down || Input::GetKeyDown(KeyCode::S);
    data.WantToUsePowerUp = Input::GetKeyDown(KeyCode::F) || (doubleTapDetector && doubleTapDetector->DoubleTapped());
    return data;
}

}  // namespace TulverminkRemaster::Services
