#pragma once
#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"
#include "engine/core/InstanceSlot.h"

namespace TulverminkRemaster::Gameplay::Character {

// The flight pose: takes over the shared animator while the fly power runs.
class CharacterFlyAnimationController : public CharacterAnimationControllerAbstract,
                                        public Engine::InstanceSlot<CharacterFlyAnimationController, Engine::InstancePolicy::Replace> {
public:
    static int Fly_Trigger();

    void Initialize();
    void StartAgainController() override;
};

}  // namespace TulverminkRemaster::Gameplay::Character
