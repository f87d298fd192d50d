#pragma once
#include "General/PausableGameSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace TulverminkRemaster::Gameplay::Character {

// Base of the two movers. CurrentInstance is the mover in charge; everything else reads the
// character's state only through it.
class CharacterMovementAbstract : public General::PausableGameSystem {
public:
    static CharacterMovementAbstract* CurrentInstance() { return _currentInstance.Get(); }

    bool DisableGravity = false;
    bool DisableForwardMovement = false;
    bool DisableHorizontalMovement = false;

    int TotalMoveCount() const { return _totalMoveCount; }

    // The x the current mover steers to, tweened between lane centres; shared by both movers.
    static inline float TargetX = 0;

    virtual Engine::Vector3 JumpStartPoint() const = 0;
    virtual float VerticalVelocity() const = 0;
    virtual bool IsJumping() const = 0;
    virtual bool IsFalling() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual void StartAgainController() = 0;
    virtual void HandleWantToGoLeftInput() = 0;
    virtual void HandleWantToGoRightInput() = 0;

protected:
    static void SetCurrentInstance(CharacterMovementAbstract* mover) {
        _currentInstance = Engine::Ref<CharacterMovementAbstract>(mover);
    }
    // Counts a move and slides TargetX from where it is to the current lane's centre; the running
    // `laneSwitchTween` is killed first, without completing.
    void StartTweenToCurrentLane(Engine::Tween& laneSwitchTween);

    int _totalMoveCount = 0;

private:
    static inline Engine::Ref<CharacterMovementAbstract> _currentInstance;
};

}  // namespace TulverminkRemaster::Gameplay::Character
