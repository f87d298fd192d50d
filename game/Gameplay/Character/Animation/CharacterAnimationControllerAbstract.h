#pragma once
#include "General/PausableGameSystem.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
}

namespace TulverminkRemaster::Gameplay::Character {

// Base of the ground and fly animation controllers. They share the skin's animator, so pausing
// either one freezes it. CurrentInstance is the controller in charge.
class CharacterAnimationControllerAbstract : public General::PausableGameSystem {
public:
    static CharacterAnimationControllerAbstract* CurrentInstance() { return _currentInstance.Get(); }

    // The skin manager's animator; null before a skin is placed.
    Engine::Animator* Animator() const;

    void StartSystem() override;  // started; animator speed 1
    void Pause() override;        // paused; animator speed 0
    void Resume() override;       // not paused; animator speed 1

    void ResetAllAnimatorTriggers();
    void ResetAllAnimatorBools();

    virtual void StartAgainController() = 0;

protected:
    static void SetCurrentInstance(CharacterAnimationControllerAbstract* controller) {
        _currentInstance = Engine::Ref<CharacterAnimationControllerAbstract>(controller);
    }

private:
    static inline Engine::Ref<CharacterAnimationControllerAbstract> _currentInstance;
};

}  // namespace TulverminkRemaster::Gameplay::Character
