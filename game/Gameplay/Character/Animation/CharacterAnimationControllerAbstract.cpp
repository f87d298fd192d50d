/*
 * Passes the start, pause and resume of the system on to the skin's animator, by setting its speed
 * after the base class has done its own step. The animator is looked up on every call and not
 * stored here, so a newly placed skin is picked up without any rewiring. With no skin manager or
 * no animator, the animator part is skipped and the base state still changes.
 */
#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"

#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "engine/anim/Animator.h"

namespace TulverminkRemaster::Gameplay::Character {

Engine::Animator* CharacterAnimationControllerAbstract::Animator() const {
    CharacterSkinManager* skins = CharacterSkinManager::Instance();
    return skins ? skins->Animator() : nullptr;
}

void CharacterAnimationControllerAbstract::StartSystem() {
    PausableGameSystem::StartSystem();
    if (Engine::Animator* animator = Animator()) animator->SetSpeed(1);
}

void CharacterAnimationControllerAbstract::Pause() {
    PausableGameSystem::Pause();
    if (Engine::Animator* animator = Animator()) animator->SetSpeed(0);
}

void CharacterAnimationControllerAbstract::Resume() {
    PausableGameSystem::Resume();
    if (Engine::Animator* animator = Animator()) animator->SetSpeed(1);
}

void CharacterAnimationControllerAbstract::ResetAllAnimatorTriggers() {
    Engine::Animator* animator = Animator();
    if (!animator) return;
    for (const Engine::AnimatorParameter& parameter : animator->parameters())
        if (parameter.type == Engine::AnimatorParameterType::Trigger) animator->ResetTrigger(parameter.nameHash);
}

// Selects by parameter type, so float parameters keep their values through both resets.
void CharacterAnimationControllerAbstract::ResetAllAnimatorBools() {
    Engine::Animator* animator = Animator();
    if (!animator) return;
    for (const Engine::AnimatorParameter& parameter : animator->parameters())
        if (parameter.type == Engine::AnimatorParameterType::Bool) animator->SetBool(parameter.nameHash, false);
}

}  // namespace TulverminkRemaster::Gameplay::Character
