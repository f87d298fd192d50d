#pragma once
#include "General/PausableGameSystem.h"
#include "engine/core/InstanceSlot.h"

namespace Engine {
class Animator;
}

namespace TulverminkRemaster::Gameplay::Character {

// Base of the ground and fly animation controllers. They share the skin's animator, so pausing
// either one freezes it. CurrentInstance is the controller in charge.
class CharacterAnimationControllerAbstract : public General::PausableGameSystem {
public:
    static CharacterAnimationControllerAbstract* CurrentInstance() { return CurrentSlot::TryInstance(); }

    // The skin manager's animator; null before a skin is placed.
    Engine::Animator* Animator() const;

    void StartSystem() override;  // started; animator speed 1
    void Pause() override;        // paused; animator speed 0
    void Resume() override;       // not paused; animator speed 1

    void ResetAllAnimatorTriggers();
    void ResetAllAnimatorBools();

    virtual void StartAgainController() = 0;

protected:
    static void SetCurrentInstance(CharacterAnimationControllerAbstract* controller) { CurrentSlot::SetInstance(controller); }

private:
    // The one in charge, replaced as the character switches; the derived types keep their own.
    using CurrentSlot = Engine::InstanceSlot<CharacterAnimationControllerAbstract, Engine::InstancePolicy::Replace, struct CurrentAnimationControllerTag>;
};

}  // namespace TulverminkRemaster::Gameplay::Character
