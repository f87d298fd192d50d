/*
 * Declares the mover used in flight, which reports fixed "not jumping, not grounded" answers to
 * readers of the current mover and keeps two tweens, one for the lane and one for the climb.
 */
#pragma once
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CharacterController;
}

namespace TulverminkRemaster::Gameplay::Character {

// Steers the character between lanes at the flight height while the fly power runs. Jump,
// crouch and the disable flags mean nothing up here.
class CharacterFlyMovement : public CharacterMovementAbstract,
                             public Engine::InstanceSlot<CharacterFlyMovement, Engine::InstancePolicy::Replace> {
public:
    // Registers this mover and finds its controller, but does not put it in charge;
    // StartAgainController does that.
    void Initialize();

    void Update() override;
    void Pause() override;
    void Resume() override;

    Engine::Vector3 JumpStartPoint() const override { return {0, 0, 0}; }
    float VerticalVelocity() const override { return 0; }
    bool IsJumping() const override { return false; }
    bool IsFalling() const override { return false; }
    bool IsGrounded() const override { return false; }
    bool IsCrouching() const override { return false; }
    void StartAgainController() override;
    void HandleWantToGoLeftInput() override;
    void HandleWantToGoRightInput() override;

    float TargetY() const { return _targetY; }

private:
    Engine::CharacterController* Controller();

    Engine::Ref<Engine::CharacterController> _controller;
    Engine::Tween _laneSwitchTween;
    Engine::Tween _flySwitchTween;
    // World y that Update steers to. The climb tween writes it, and it keeps the last value once
    // the climb has ended.
    float _targetY = 0;
};

}  // namespace TulverminkRemaster::Gameplay::Character
