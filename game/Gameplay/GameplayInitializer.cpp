/*
 * Takes a loaded scene to a started run in a single coroutine. SetReferences has to come first;
 * Initialize then resolves each reference as it reaches it, so a missing one stops the sequence
 * with the earlier systems already initialised. After the skin load it goes through the systems,
 * the providers and section pools, the character's placement, the paused flight pair and the old
 * timers. The game manager comes after all of these, so the run starts on a finished setup, and
 * the panels follow once it has started.
 */
#include "Gameplay/GameplayInitializer.h"

#include <stdexcept>
#include <string>

#include "Camera/CameraFollow.h"
#include "Camera/CurvedWorldManager.h"
#include "Camera/GroundManager.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "Gameplay/SectionController.h"
#include "GlobalData.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "Services/DoubleTapDetector.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SwipeDetector.h"
#include "Services/Timer/PausableTimerManager.h"
#include "UI/UIManagers/GameUIManager.h"

namespace TulverminkRemaster::Gameplay {

namespace {

// Turns a scene reference into a usable object, or throws with the field's name so the log tells
// which assignment is absent. The Ref is resolved anew at each call, because an object can go
// between two steps.
template <class T>
T& Need(const Engine::Ref<T>& reference, const char* field) {
    T* target = reference.Get();
    if (!target) throw std::logic_error(std::string("GameplayInitializer: the scene assigned no ") + field);
    return *target;
}

}  // namespace

// Both are defined here and not in the header, where TrackProviders is only forward declared:
// destroying the unique_ptr needs the complete type.
GameplayInitializer::GameplayInitializer() = default;
GameplayInitializer::~GameplayInitializer() = default;

Engine::Task<void> GameplayInitializer::Initialize() {
    const References& r = _references;
    // Comes before every Initialize below, so that whatever those calls subscribe to the character
    // events is not cleared again.
    Character::CharacterEvents::ResetActions();
    co_await Need(r.characterSkinManager, "_characterSkinManager").Initialize();

    // Puts both multipliers back to their minimum. The score manager reads one of them in its
    // Update, so it is ready before scoring can begin.
    Need(r.gameSpeedMultiplierCalculator, "_gameSpeedMultiplierCalculator").Initialize();
    Need(r.scoreManager, "_scoreManager").Initialize();
    Need(r.gameUiManager, "_gameUiManager").Initialize();
    Need(r.curvedWorldManager, "_curvedWorldManager").Initialize();
    Need(r.characterAnimationController, "_characterAnimationController").Initialize();
    Need(r.characterManager, "_characterManager").Initialize();
    Need(r.characterMovement, "_characterMovement").Initialize();
    Need(r.characterDeadSensor, "_characterDeadSensor").Initialize();
    Need(r.characterInputManager, "_characterInputManager").Initialize();
    Need(r.cameraFollow, "_cameraFollow").Initialize();
    // Resets the section frontiers and subscribes to the character's grid steps, but lays nothing
    // yet. Sections are laid from StartSystem on, which leaves room to build the pools below.
    Need(r.sectionController, "_sectionController").Initialize();
    Need(r.characterCollisionDetector, "_characterCollisionDetector").Initialize();
    Need(r.characterCollectableManager, "_characterCollectableManager").Initialize();
    Need(r.characterShadowController, "_characterShadowController").Initialize();
    Need(r.characterFlyMovement, "_characterFlyMovement").Initialize();
    Need(r.characterFlyAnimationController, "_characterFlyAnimationController").Initialize();
    Need(r.swipeDetector, "_swipeDetector").Initialize();
    Need(r.doubleTapDetector, "_doubleTapDetector").Initialize();
    Need(r.characterMoneyMagnet, "_characterMoneyMagnet").Initialize();
    Need(r.groundManager, "_groundManager").Initialize();

    InitializeProviders();

    Character::CharacterGroundMovement& ground = Need(r.characterMovement, "_characterMovement");
    // The character is placed before the movement controller starts again, so it does not restart
    // from the position an earlier run left behind.
    ground.SetPos(GlobalData::Instance()->CharacterStartPosition(), true);
    ground.StartAgainController();
    Need(r.characterAnimationController, "_characterAnimationController").StartAgainController();
    Need(r.cameraFollow, "_cameraFollow").UseGroundCameraSettings();

    // The flight pair is started but stays paused until a power switches to it.
    Character::CharacterFlyMovement& flight = Need(r.characterFlyMovement, "_characterFlyMovement");
    Character::CharacterFlyAnimationController& flightAnimation =
        Need(r.characterFlyAnimationController, "_characterFlyAnimationController");
    // Pausing comes first: the start then finds both already paused, with no moment at which they
    // run beside the ground pair.
    flight.Pause();
    flightAnimation.Pause();
    flight.StartSystem();
    flightAnimation.StartSystem();

    // Timers of an earlier run must not fire into this one.
    if (auto* timers = Services::PausableTimerManager::Instance()) timers->ResetSystem();

    GameManager& gameManager = Need(r.gameManager, "_gameManager");
    gameManager.Initialize();
    gameManager.StartGame();

    if (IRunPanels* panels = gameManager.Panels()) {
        panels->ShowGameplayPanel();
        panels->HideMoneyPanel();
    }

    // Nobody waits for the event: it only has to be there by the end of the run.
    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance())
        if (!player->IsCurrentEventValid()) player->TryFetchCurrentEventData();
}

// The map manager is checked before _providers is touched, so a throw leaves an earlier set in
// place. Otherwise the new set is constructed before the assignment destroys the old one, and the
// section pools are created last.
void GameplayInitializer::InitializeProviders() {
    const Services::MapManager* maps = Services::MapManager::Instance();
    if (!maps) throw std::logic_error("GameplayInitializer: there is no MapManager to take the map's sections from");
    _providers = std::make_unique<InGameLevelGeneration::TrackProviders>();
    _providers->Initialize();
    InGameLevelGeneration::SectionPools::CreateObjectPools(*maps);
}

}  // namespace TulverminkRemaster::Gameplay
