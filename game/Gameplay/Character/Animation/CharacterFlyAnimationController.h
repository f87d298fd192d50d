#pragma once
#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"

namespace TulverminkRemaster::Gameplay::Character {

// The flight pose: takes over the shared animator while the fly power runs.
class CharacterFlyAnimationController : public CharacterAnimationControllerAbstract {
public:
    static CharacterFlyAnimationController* Instance() { return _instance.Get(); }
    static int Fly_Trigger();

    void Initialize();
    void StartAgainController() override;

private:
    static inline Engine::Ref<CharacterFlyAnimationController> _instance;
};

}  // namespace TulverminkRemaster::Gameplay::Character
