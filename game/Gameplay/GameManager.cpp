/*
 * Gathers the run's systems into three lists and drives them together through start, pause, resume
 * and death. The lists are filled once from the systems' singletons and hold Refs, so each pass
 * skips a system that has gone. The animation controller and the mover are in no list and are
 * looked up anew at each start, pause and resume. A death pauses the short list, lets the
 * character play its end, then opens either the continue offer or the end panel. A continue goes
 * back through the ordinary resume, with the character healed first.
 */
#include "Gameplay/GameManager.h"

#include <stdexcept>
#include <string>

#include "Camera/CameraFollow.h"
#include "Camera/CurvedWorldManager.h"
#include "Camera/GroundManager.h"
#include "GameEvents.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "Gameplay/SectionController.h"
#include "GlobalData.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapManager.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace TulverminkRemaster::Gameplay {

using namespace Character;

namespace {

constexpr float kPowerSliderResetDuration = 0.5f;

// Logs a missing system but still returns the null, so the run goes on without it; the code that
// uses the result has to test it.
template <class T>
T* Required(T* instance, const char* typeName) {
    if (!instance) Engine::Debug::LogError(std::string("GameManager: the run has no ") + typeName);
    return instance;
}

// Only a laid tutorial holds input back: the tutorial is due and the map manager holds its
// sections, the same test streaming makes before it lays them.
bool TutorialIsLaid() {
    // Without a store or a map manager the tutorial counts as not laid, so input is never held
    // back on a guess.
    const Services::LocalPersistentDataManager* store = Services::LocalPersistentDataManager::Instance();
    if (!store || store->IsTutorialCompleted()) return false;
    const Services::MapManager* maps = Services::MapManager::Instance();
    return maps && maps->TutorialObstacleSectionDatas();
}


}  // namespace

// The systems must have registered their instances by now, because a system that registers later
// is in no list. Registration comes first since it throws on a second controller, which then
// neither builds lists nor listens for the death.
void GameManager::Initialize() {
    RegisterInstance(this);
    _continuedAmount = 0;
    BuildSystemLists();
    CharacterEvents::CharacterDead.Subscribe(*this, [this] { OnCharacterDead(); });
}

void GameManager::BuildSystemLists() {
    // Cleared first, so building again cannot enter a system twice and start or pause it twice.
    _gameSystems.clear();
    _stoppableSystems.clear();
    _deadStopSystem.clear();

    // The locals keep their concrete types because the same pointers go into a list of GameSystem
    // and, further down, a list of PausableGameSystem.
    auto* score = Required(ScoreManager::Instance(), "ScoreManager");
    auto* camera = Required(Camera::CameraFollow::Instance(), "CameraFollow");
    auto* speed = Required(GameSpeedMultiplierCalculator::Instance(), "GameSpeedMultiplierCalculator");
    auto* curvedWorld = Required(Camera::CurvedWorldManager::Instance(), "CurvedWorldManager");
    auto* deadSensor = Required(CharacterDeadSensor::Instance(), "CharacterDeadSensor");
    auto* character = Required(CharacterManager::Instance(), "CharacterManager");
    auto* sections = Required(SectionController::Instance(), "SectionController");
    auto* collisions = Required(CharacterCollisionDetector::Instance(), "CharacterCollisionDetector");
    auto* input = Required(CharacterInputManager::Instance(), "CharacterInputManager");
    auto* shadow = Required(CharacterShadowController::Instance(), "CharacterShadowController");
    auto* magnet = Required(CharacterMoneyMagnet::Instance(), "CharacterMoneyMagnet");
    auto* ground = Required(Camera::GroundManager::Instance(), "GroundManager");

    // This order is the order in which systems are started, paused and resumed. A new run system
    // has to be added here, and also to the shorter list below if a death must stop it.
    const std::vector<General::GameSystem*> systems = {score,     camera,   speed,      curvedWorld,
                                                       deadSensor, character, sections,  collisions,
                                                       input,     shadow,   magnet,     ground};
    for (General::GameSystem* system : systems) {
        if (!system) continue;
        _gameSystems.emplace_back(system);
        // Every one but the world bend, which follows the feet through pauses too.
        if (auto* pausable = dynamic_cast<General::PausableGameSystem*>(system))
            _stoppableSystems.emplace_back(pausable);
    }
    // Each of these six is also in _stoppableSystems, which is why ResumeGame alone is enough to
    // restart them after a continue.
    for (General::PausableGameSystem* system :
         std::vector<General::PausableGameSystem*>{score, speed, deadSensor, sections, input, shadow})
        if (system) _deadStopSystem.emplace_back(system);
}

void GameManager::StartGame() {
    // Subscribers hear of the start before this method has started any system.
    if (GameEvents::GameStarted.HasSubscribers()) GameEvents::GameStarted.Invoke();

    if (ICharacterHud* hud = CharacterOutlets::Hud()) {
        // Stays a default Sprite when no skin is placed; the slider is emptied all the same.
        Sprite skinIcon;
        if (CharacterSkinManager* skins = CharacterSkinManager::Instance())
            if (Skin* skin = skins->CurrentSkin()) skinIcon = skin->PowerUpIcon();
        hud->UpdatePowerSlider(0, false, skinIcon, kPowerSliderResetDuration);
    }

    // Forgets a release from an earlier start, so a laid tutorial holds input until one of its
    // steps gives it back.
    _tutorialReleasedInput = false;
    // Starts the input manager too, so the tutorial's pause has to come after this loop.
    for (const auto& system : _gameSystems)
        if (General::GameSystem* s = system.Get()) s->StartSystem();
    if (auto* animation = CharacterAnimationControllerAbstract::CurrentInstance()) animation->StartSystem();
    if (auto* mover = CharacterMovementAbstract::CurrentInstance()) mover->StartSystem();

    // Between the tutorial's steps input reaches the character only through the steps.
    if (TutorialIsLaid())
        if (CharacterInputManager* input = CharacterInputManager::Instance()) input->Pause();

    SendMapDesignEvent(":GameStarted");
}

void GameManager::PauseGame() {
    // Timers are in none of the lists, so they are paused separately; a death leaves them running
    // because it does not come through here.
    if (auto* timers = Services::PausableTimerManager::Instance()) timers->PauseAllTimers();
    for (const auto& system : _stoppableSystems)
        if (General::PausableGameSystem* s = system.Get()) s->Pause();
    if (auto* animation = CharacterAnimationControllerAbstract::CurrentInstance()) animation->Pause();
    if (auto* mover = CharacterMovementAbstract::CurrentInstance()) mover->Pause();
}

void GameManager::ResumeGame() {
    if (auto* timers = Services::PausableTimerManager::Instance()) timers->ResumeAllTimers();
    // Resumes the input manager with the rest, so the tutorial check must stay last. With the
    // tutorial laid and no release yet, input is resumed here and paused again before the method
    // returns.
    for (const auto& system : _stoppableSystems)
        if (General::PausableGameSystem* s = system.Get()) s->Resume();
    if (auto* animation = CharacterAnimationControllerAbstract::CurrentInstance()) animation->Resume();
    if (auto* mover = CharacterMovementAbstract::CurrentInstance()) mover->Resume();
    // A pause panel's resume or a continue must not hand steering back between the tutorial's steps.
    if (!_tutorialReleasedInput && TutorialIsLaid())
        if (CharacterInputManager* input = CharacterInputManager::Instance()) input->Pause();
}

void GameManager::ResumeGameAfterDead() {
    // Healed before anything resumes, so no system runs again with a dead character. The count of
    // continues is not touched here; it changes through SetContinuedAmount.
    if (CharacterManager* character = CharacterManager::Instance()) character->HealPlayer();
    ResumeGame();
    SendMapDesignEvent(":MapContinued");
}

void GameManager::OnCharacterDead() {
    // The timers, the camera, the character, its collisions and magnet and the ground follower run
    // on: the character manager's kill takes care of the character.
    for (const auto& system : _deadStopSystem)
        if (General::PausableGameSystem* s = system.Get()) s->Pause();
    // Done before the death plays, so the gameplay panel takes no input while it is still visible.
    if (_panels) _panels->MakeGameplayPanelNonInteractable();

    CharacterManager* character = CharacterManager::Instance();
    if (!character) {
        // Nothing can play the death: the run must still offer its way on.
        AfterDeath();
        return;
    }
    // The death animation may end after this scene is gone.
    character->KillPlayer([self = Engine::Ref<GameManager>(this)] {
        if (GameManager* manager = self.Get()) manager->AfterDeath();
    });
}

void GameManager::AfterDeath() {
    if (!_panels) return;
    _panels->HideGameplayPanel(false);
    _panels->ShowMoneyPanel();
    // With a maximum of 1, the first death has 0 < 1 and offers a continue; once the amount is set
    // to 1, the next death goes to the end panel. A maximum of 0 never offers one.
    if (_continuedAmount < GlobalData::Instance()->MaxContinueCount())
        _panels->ShowContinuePanel();
    else
        _panels->ShowDeadPanel();
}

// Unlike AfterDeath, this does not look at the continues left: the run ends even if some remain.
void GameManager::ShowEndOfRunAfterLongAbsence() {
    if (!_panels) return;
    _panels->HideContinuePanel(true);
    _panels->HideGameplayPanel(true);
    _panels->ShowMoneyPanel();
    _panels->ShowDeadPanel();
}

void GameManager::SendMapDesignEvent(std::string_view suffix) {
    try {
        // The event name is built inside the try as well, so a failure to find the current map's
        // name is swallowed like a failed send.
        Engine::Analytics::SendDesignEvent(Services::NonConsumableItemSettings::CurrentMapEventName(suffix));
    } catch (...) {
        // Analytics never stops a run.
    }
}

// Returns a fresh copy, so a caller may change it freely. It is shorter than the stored list once
// a system has gone, so an index here need not match one there.
std::vector<General::GameSystem*> GameManager::GameSystems() const {
    std::vector<General::GameSystem*> live;
    for (const auto& system : _gameSystems)
        if (General::GameSystem* s = system.Get()) live.push_back(s);
    return live;
}

std::vector<General::PausableGameSystem*> GameManager::StoppableSystems() const {
    std::vector<General::PausableGameSystem*> live;
    for (const auto& system : _stoppableSystems)
        if (General::PausableGameSystem* s = system.Get()) live.push_back(s);
    return live;
}

std::vector<General::PausableGameSystem*> GameManager::DeadStopSystems() const {
    std::vector<General::PausableGameSystem*> live;
    for (const auto& system : _deadStopSystem)
        if (General::PausableGameSystem* s = system.Get()) live.push_back(s);
    return live;
}

// Cleared only while it still points here, so a run flow set by another controller in the meantime
// is kept.
void GameManager::OnDestroy() {
    // The character's outlet must not point into a scene that is gone.
    if (CharacterOutlets::RunFlow() == this) CharacterOutlets::SetRunFlow(nullptr);
}

}  // namespace TulverminkRemaster::Gameplay
