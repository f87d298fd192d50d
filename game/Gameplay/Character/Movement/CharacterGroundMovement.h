#pragma once
#include "Gameplay/Character/CharacterInputData.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Services/Timer/PausableTimer.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CharacterController;
}

namespace TulverminkRemaster::Gameplay::Character {

// Runs, switches lanes, jumps, crouches and falls. Each frame it moves the character's
// controller by one step: forward at run speed, sideways to TargetX, vertically by gravity.
class CharacterGroundMovement : public CharacterMovementAbstract,
                                public Engine::InstanceSlot<CharacterGroundMovement, Engine::InstancePolicy::Replace> {
public:
    // Once per run, before SetPos and StartAgainController.
    void Initialize();
    // Moves the controller to `pos` (when running, or always with `force`).
    void SetPos(Engine::Vector3 pos, bool force);
    // Applies one frame's wishes: crouch, jump, left, right, in this order.
    void HandleInput(const CharacterInputData& characterInputData);

    void Update() override;
    void StartSystem() override;
    void Pause() override;
    void Resume() override;

    Engine::Vector3 JumpStartPoint() const override { return _jumpStartPoint; }
    float VerticalVelocity() const override { return _verticalVelocity; }
    bool IsJumping() const override { return _isJumping; }
    bool IsFalling() const override { return _isFalling; }
    bool IsGrounded() const override { return _grounded; }
    bool IsCrouching() const override { return _isCrouching; }
    void StartAgainController() override;
    void HandleWantToGoLeftInput() override;
    void HandleWantToGoRightInput() override;

    float GroundedOffset() const { return _groundedOffset; }
    float GroundedRadius() const { return _groundedRadius; }

private:
    void HandleWantToCrouchInput();
    void HandleWantToJumpInput();
    void ExitCrouch();
    void EndCrouch();
    void GravityProcess();
    void GroundedCheck();
    void FallCheck();
    void Move();
    Engine::CharacterController* Controller();
    Engine::Vector3 Position() const;

    float _groundedOffset = -0.14f;
    float _groundedRadius = 0.28f;
    Engine::Ref<Engine::CharacterController> _controller;
    float _verticalVelocity = 0;
    bool _grounded = false;
    Services::PausableTimer _crouchTimer;
    Engine::Tween _laneSwitchTween;
    float _cachedYPos = 0;
    bool _isJumping = false;
    bool _isFalling = false;
    bool _isCrouching = false;
    Engine::Vector3 _jumpStartPoint{0, 0, 0};
    bool _canBeGrounded = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
