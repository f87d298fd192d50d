/*
 * Turns input wishes into running, lane changes, jumps and crouches, and moves the controller by
 * one combined step per frame. Update runs in a fixed order: input, gravity, ground check, fall
 * check, move. Gravity therefore works with the grounded state of the frame before, and both
 * checks look at the position before this frame's step. Crouch length and the jump's grounding
 * delay come from pausable timers, while a tween slides the shared TargetX. Initialize comes
 * first, then StartAgainController puts this mover in charge.
 */
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"

#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "GlobalData.h"
#include "InGameLevelGeneration/ObstacleCrouchableBoxCollisionAlgorithmAlgorithm.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

// Asks the current mover rather than this one, so in flight the answer is false even if a crouch
// was carried into it.
bool CurrentMoverIsCrouching() {
    const CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance();
    return mover && mover->IsCrouching();
}

float CrouchObstacleHeight() {
    const CharacterSettings* settings = CharacterSettings::TryInstance();
    return settings ? settings->CrouchObstacleHeight() : 0.0f;
}

}  // namespace

Engine::CharacterController* CharacterGroundMovement::Controller() {
    if (!_controller.IsAlive()) _controller = Engine::Ref<Engine::CharacterController>(gameObject()->GetComponent<Engine::CharacterController>());
    return _controller.Get();
}

Engine::Vector3 CharacterGroundMovement::Position() const { return transform()->position(); }

void CharacterGroundMovement::Initialize() {
    SetInstance(this);
    _controller = Engine::Ref<Engine::CharacterController>(gameObject()->GetComponent<Engine::CharacterController>());
    // TargetX is shared and static, so a value from an earlier run would pull the character
    // sideways. The old tween is killed below because it would go on writing to it.
    TargetX = 0;
    _verticalVelocity = 0;
    _laneSwitchTween.Kill();
    _laneSwitchTween = {};
    // Gives the first FallCheck a true height to compare with, so a start below the old value is
    // not taken for a fall.
    _cachedYPos = Position().y;
    // The crouch-under rule asks whoever is moving the character now.
    InGameLevelGeneration::ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::SetCrouchSource(
        {&CurrentMoverIsCrouching, &CrouchObstacleHeight});
}

void CharacterGroundMovement::SetPos(Engine::Vector3 pos, bool force) {
    if (!(SystemShouldRun() || force)) return;
    if (Engine::CharacterController* controller = Controller()) controller->Move(pos - Position());
}

void CharacterGroundMovement::Update() {
    if (!SystemShouldRun()) return;
    if (CharacterInputManager* input = CharacterInputManager::Instance()) HandleInput(input->GetInputData());
    // The check is repeated before each step because a step can raise events, and a listener may
    // stop the system in the middle of the frame.
    if (SystemShouldRun()) GravityProcess();
    if (SystemShouldRun()) GroundedCheck();
    if (SystemShouldRun()) FallCheck();
    if (SystemShouldRun()) Move();
}

void CharacterGroundMovement::HandleInput(const CharacterInputData& characterInputData) {
    if (!SystemShouldRun()) return;
    // With crouch and jump wished in the same frame on the ground, the crouch starts first and the
    // jump then ends it, so the jump wins.
    if (characterInputData.WantCrouch) HandleWantToCrouchInput();
    if (characterInputData.WantJump) HandleWantToJumpInput();
    if (characterInputData.WantGoLeft) HandleWantToGoLeftInput();
    if (characterInputData.WantGoRight) HandleWantToGoRightInput();
}

void CharacterGroundMovement::HandleWantToCrouchInput() {
    if (IsCrouching()) return;
    _isCrouching = true;
    // Crouching in the air is a dive.
    if (IsJumping() || IsFalling()) _verticalVelocity = -CharacterSettings::Instance()->TerminalVelocity();
    // Crouches and jumps are counted here and in the jump handler; lane changes are counted inside
    // StartTweenToCurrentLane.
    _totalMoveCount += 1;
    CharacterEvents::CharacterCrouched.Invoke();
    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance())
        _crouchTimer = timers->AddNewTimer([this] { ExitCrouch(); }, CharacterSettings::Instance()->CrouchDuration(), this);
}

void CharacterGroundMovement::HandleWantToJumpInput() {
    // _grounded holds the last ground check's result, so there is no second jump in the air.
    if (IsJumping() || !_grounded) return;
    if (IsCrouching()) ExitCrouch();
    _totalMoveCount += 1;
    const CharacterSettings* settings = CharacterSettings::Instance();
    // With a height of 1.2 and a duration of 1 the start speed is 4 * 1.2 / 1 = 4.8 and gravity is
    // 8 * 1.2 / 1 = 9.6, so the rise ends after 0.5 s.
    _verticalVelocity = settings->JumpStartVelocity();
    _jumpStartPoint = Position();
    _isJumping = true;
    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance())
        timers->AddNewTimer([this] { _canBeGrounded = true; }, settings->JumpGroundedThresholdDuration(), this);
    CharacterEvents::CharacterJumped.Invoke();
}

// The gated way out of a crouch, used by the timer, the jump and the lane changes. It does nothing
// while the system is not running.
void CharacterGroundMovement::ExitCrouch() {
    if (!SystemShouldRun()) return;
    EndCrouch();
}

void CharacterGroundMovement::EndCrouch() {
    // When a crouch ends early its timer must go too, or it would fire later and cut the next
    // crouch short.
    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance()) timers->RemoveTimer(_crouchTimer);
    _isCrouching = false;
    _crouchTimer = {};
    // Raised after the flag is cleared, so listeners already see the crouch as over. Lane changes
    // come here without a crouch as well, so listeners must accept an end with no start.
    CharacterEvents::CharacterCrouchEnded.Invoke();
}

void CharacterGroundMovement::StartAgainController() {
    StartTweenToCurrentLane(_laneSwitchTween);
    SetCurrentInstance(this);
    if (_isCrouching) {
        // A crouch carried across a pause (a flight) has lost its timer; end it here, or it would
        // never end on its own.
        EndCrouch();
    } else if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance()) {
        timers->RemoveTimer(_crouchTimer);
    }
    // A jump interrupted by the switch is not continued; a flag left set would refuse new jumps
    // until the next landing.
    _isJumping = false;
}

void CharacterGroundMovement::HandleWantToGoLeftInput() {
    if (!SystemShouldRun()) return;
    CharacterManager* manager = CharacterManager::Instance();
    if (!manager || manager->CurrentLane() < 0) return;
    // A lane change ends a crouch, but only once the lane limit has let the wish through.
    ExitCrouch();
    const int oldLane = manager->CurrentLane();
    // The new lane must be stored before the tween starts, since the tween aims at the manager's
    // current lane.
    manager->SetCurrentLane(oldLane - 1);
    CharacterEvents::CharacterSwitchedToLeft.Invoke(oldLane, oldLane - 1);
    StartTweenToCurrentLane(_laneSwitchTween);
}

void CharacterGroundMovement::HandleWantToGoRightInput() {
    if (!SystemShouldRun()) return;
    CharacterManager* manager = CharacterManager::Instance();
    if (!manager || manager->CurrentLane() > 0) return;
    ExitCrouch();
    const int oldLane = manager->CurrentLane();
    manager->SetCurrentLane(oldLane + 1);
    CharacterEvents::CharacterSwitchedToRight.Invoke(oldLane, oldLane + 1);
    StartTweenToCurrentLane(_laneSwitchTween);
}

void CharacterGroundMovement::StartSystem() {
    CharacterMovementAbstract::StartSystem();
    _laneSwitchTween.Play();
    _crouchTimer.Resume();
}

void CharacterGroundMovement::Pause() {
    CharacterMovementAbstract::Pause();
    _laneSwitchTween.Pause();
    // Holding the timer with the system keeps the rest of the crouch for after the pause.
    _crouchTimer.Pause();
}

void CharacterGroundMovement::Resume() {
    CharacterMovementAbstract::Resume();
    _laneSwitchTween.Play();
    _crouchTimer.Resume();
}

void CharacterGroundMovement::GravityProcess() {
    if (_grounded) {
        // Keeps the capsule pressed onto the ground; a take-off's upward speed is left alone.
        if (_verticalVelocity < 0) _verticalVelocity = -2;
        return;
    }
    // Clearing the speed, rather than just not adding to it, means that a fall starts from zero
    // when gravity comes back.
    if (DisableGravity) {
        _verticalVelocity = 0;
        return;
    }
    const CharacterSettings* settings = CharacterSettings::Instance();
    // No clamp: the last step may carry the speed just past the terminal velocity.
    if (_verticalVelocity > -settings->TerminalVelocity())
        _verticalVelocity += Engine::Time::deltaTime() * -settings->Gravity();
}

void CharacterGroundMovement::GroundedCheck() {
    // With offset -0.14 and radius 0.28 the sphere reaches from 0.42 below the character's
    // position to 0.14 above it.
    const Engine::Vector3 centre = Position() + Engine::Vector3{0, _groundedOffset, 0};
    const GlobalData* data = GlobalData::Instance();
    const bool onGround =
        Engine::PhysicsWorld::CheckSphere(centre, _groundedRadius, data->GroundLayer(), false) ||
        Engine::PhysicsWorld::CheckSphere(centre, _groundedRadius, data->WayGroundLayer(), false);

    // Touching down after a frame in the air ends the jump at once, without waiting for the timer.
    if (onGround && !_grounded) {
        _isJumping = false;
        CharacterEvents::CharacterGrounded.Invoke();
    } else if (onGround && _grounded && _canBeGrounded) {
        // Just after take-off the sphere still overlaps the ground, so contact alone must not end
        // the jump. Once the timer has set _canBeGrounded, contact does end it, which covers a
        // jump that never got clear of the ground.
        _isJumping = false;
        _canBeGrounded = false;
        CharacterEvents::CharacterGrounded.Invoke();
    }
    _grounded = onGround;
}

void CharacterGroundMovement::FallCheck() {
    const float y = Position().y;
    // Falling means being lower than a frame ago and off the ground: from y 1.0 to 0.9 in the air
    // raises the event, and 0.8 in the next frame only keeps the state. Running downhill on the
    // ground does not count.
    if (_cachedYPos > y && !_grounded) {
        if (!_isFalling) CharacterEvents::CharacterStartedToFall.Invoke();
        _isFalling = true;
    } else {
        _isFalling = false;
    }
    _cachedYPos = y;
}

void CharacterGroundMovement::Move() {
    Engine::CharacterController* controller = Controller();
    if (!controller) return;
    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 position = Position();
    const GameSpeedMultiplierCalculator* speed = GameSpeedMultiplierCalculator::Instance();
    const float multiplier = speed ? speed->GameSpeedMultiplier() : 1.0f;
    // The sideways part is the whole gap to TargetX, as the tween already spreads it over time;
    // the others are speeds times dt. A speed of 2, a dt of 0.02 and a multiplier of 1.5 give 0.06
    // forward. DisableGravity is tested again here because GravityProcess leaves a take-off speed
    // alone while grounded.
    const Engine::Vector3 motion{
        DisableHorizontalMovement ? 0.0f : TargetX - position.x,
        DisableGravity ? 0.0f : _verticalVelocity * dt,
        DisableForwardMovement ? 0.0f : CharacterSettings::Instance()->MoveSpeed() * dt * multiplier,
    };
    controller->Move(motion);
}

}  // namespace TulverminkRemaster::Gameplay::Character
