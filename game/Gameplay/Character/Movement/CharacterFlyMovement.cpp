/*
 * Flies the character by moving its controller once a frame towards two tweened targets, the
 * shared TargetX and its own _targetY. StartAgainController has to run at take-off: it makes this
 * the current mover and starts both tweens. Lane wishes then change the lane number and restart
 * the sideways tween, and Update turns the targets into motion.
 */
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"

#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tweens.h"

namespace TulverminkRemaster::Gameplay::Character {

// Looks the component up again when the kept reference has died. The result may be null, so Update
// tests it before moving.
Engine::CharacterController* CharacterFlyMovement::Controller() {
    if (!_controller.IsAlive()) _controller = Engine::Ref<Engine::CharacterController>(gameObject()->GetComponent<Engine::CharacterController>());
    return _controller.Get();
}

void CharacterFlyMovement::Initialize() {
    SetInstance(this);
    _controller = Engine::Ref<Engine::CharacterController>(gameObject()->GetComponent<Engine::CharacterController>());
}

void CharacterFlyMovement::StartAgainController() {
    StartTweenToCurrentLane(_laneSwitchTween);
    SetCurrentInstance(this);
    // The climb starts from the present height, so the first step does not snap to a target left
    // from an earlier flight.
    _targetY = transform()->position().y;
    // A climb still running from an earlier take-off would fight the new one.
    _flySwitchTween.Kill();
    // No ease: the climb uses the tweens' default.
    _flySwitchTween = Engine::Tweens::ToFloat(
        this, [this] { return _targetY; }, [this](float y) { _targetY = y; },
        CharacterSettings::Instance()->FlyPowerUpHeight(), CharacterSettings::Instance()->ToFlySurfaceDuration());
}

void CharacterFlyMovement::HandleWantToGoLeftInput() {
    CharacterManager* manager = CharacterManager::Instance();
    // Lanes run from -1 to 1: a left wish in lane 0 leads to -1, and a further one is dropped
    // here.
    if (!manager || manager->CurrentLane() < 0) return;
    const int oldLane = manager->CurrentLane();
    manager->SetCurrentLane(oldLane - 1);
    CharacterEvents::CharacterSwitchedToLeft.Invoke(oldLane, oldLane - 1);
    StartTweenToCurrentLane(_laneSwitchTween);
}

void CharacterFlyMovement::HandleWantToGoRightInput() {
    CharacterManager* manager = CharacterManager::Instance();
    if (!manager || manager->CurrentLane() > 0) return;
    const int oldLane = manager->CurrentLane();
    manager->SetCurrentLane(oldLane + 1);
    CharacterEvents::CharacterSwitchedToRight.Invoke(oldLane, oldLane + 1);
    StartTweenToCurrentLane(_laneSwitchTween);
}

void CharacterFlyMovement::Pause() {
    CharacterMovementAbstract::Pause();
    // Both targets must stand still with the system, or the first step after resuming would cover
    // the whole missed distance at once.
    _laneSwitchTween.Pause();
    _flySwitchTween.Pause();
}

void CharacterFlyMovement::Resume() {
    CharacterMovementAbstract::Resume();
    _laneSwitchTween.Play();
    _flySwitchTween.Play();
}

void CharacterFlyMovement::Update() {
    if (!SystemShouldRun()) return;
    // Up here only lane changes count; jump, crouch and power wishes are dropped.
    if (CharacterInputManager* input = CharacterInputManager::Instance()) {
        const CharacterInputData data = input->GetInputData();
        if (data.WantGoLeft) HandleWantToGoLeftInput();
        if (data.WantGoRight) HandleWantToGoRightInput();
    }
    Engine::CharacterController* controller = Controller();
    if (!controller) return;
    const Engine::Vector3 position = transform()->position();
    const GameSpeedMultiplierCalculator* speed = GameSpeedMultiplierCalculator::Instance();
    const float multiplier = speed ? speed->GameSpeedMultiplier() : 1.0f;
    // Sideways and upwards the step is the full gap to the target, without delta time, because the
    // tweens already set the pace: _targetY 3 at y 2.9 gives 0.1. Only the forward part is a
    // speed.
    controller->Move({TargetX - position.x, _targetY - position.y,
                      CharacterSettings::Instance()->MoveSpeed() * Engine::Time::deltaTime() * multiplier});
}

}  // namespace TulverminkRemaster::Gameplay::Character
