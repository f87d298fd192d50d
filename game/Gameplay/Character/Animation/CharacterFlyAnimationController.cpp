/*
 * Starts the flight pose by making this controller the current one, clearing the leftover triggers
 * and bools, and then firing Fly.
 */
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"

#include "engine/anim/Animator.h"

namespace TulverminkRemaster::Gameplay::Character {

int CharacterFlyAnimationController::Fly_Trigger() {
    static const int id = Engine::Animator::StringToHash("Fly");
    return id;
}

void CharacterFlyAnimationController::Initialize() { SetInstance(this); }

void CharacterFlyAnimationController::StartAgainController() {
    // Comes before the animator check, so the controller becomes current even without an animator.
    SetCurrentInstance(this);
    Engine::Animator* animator = Animator();
    if (!animator) return;
    animator->SetSpeed(1);
    // Whatever the ground left pending must not fire once the flight ends.
    ResetAllAnimatorTriggers();
    ResetAllAnimatorBools();
    // Set after the resets, which would otherwise clear it.
    animator->SetTrigger(Fly_Trigger());
}

}  // namespace TulverminkRemaster::Gameplay::Character
