#pragma once
#include "General/PausableGameSystem.h"
#include "engine/core/InstanceSlot.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace TulverminkRemaster::Gameplay::Character {

// Base of the two movers. CurrentInstance is the mover in charge; everything else reads the
// character's state only through it.
class CharacterMovementAbstract : public General::PausableGameSystem {
public:
    static CharacterMovementAbstract* CurrentInstance() { return CurrentSlot::TryInstance(); }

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
    static void SetCurrentInstance(CharacterMovementAbstract* mover) { CurrentSlot::SetInstance(mover); }
    // Counts a move and slides TargetX from where it is to the current lane's centre; the running
    // `laneSwitchTween` is killed first, without completing.
    void StartTweenToCurrentLane(Engine::Tween& laneSwitchTween);

    int _totalMoveCount = 0;

private:
    // The one in charge, replaced as the character switches; the derived types keep their own.
    using CurrentSlot = Engine::InstanceSlot<CharacterMovementAbstract, Engine::InstancePolicy::Replace, struct CurrentMoverTag>;
};

}  // namespace TulverminkRemaster::Gameplay::Character
