#include "Gameplay/Character/PowerUp/TulverminkFlyPower.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderFeature.h"

namespace TulverminkRemaster::Gameplay::Character {

int TulverminkFlyPower::FallToRun_Bool() {
    static const int id = Engine::Animator::StringToHash("Fall_To_Run");
    return id;
}
int TulverminkFlyPower::SwitchLaneToRun_Bool() {
    static const int id = Engine::Animator::StringToHash("Switch_Lane_To_Run");
    return id;
}
int TulverminkFlyPower::Stick_To_Fall_Bool() {
    static const int id = Engine::Animator::StringToHash("Stick_Dead_To_Fall");
    return id;
}
int TulverminkFlyPower::Fall_Triggers() {
    static const int id = Engine::Animator::StringToHash("Falling");
    return id;
}

void TulverminkFlyPower::SetReferences(Engine::GameObject* shield, Engine::RenderFeature* vegaRendererFeatures,
                                       const Sprite& flyIcon, const Sprite& guardIcon) {
    _shield = Engine::Ref<Engine::GameObject>(shield);
    _vegaRendererFeatures = Engine::Ref<Engine::RenderFeature>(vegaRendererFeatures);
    _flyIcon = flyIcon;
    _guardIcon = guardIcon;
}

}  // namespace TulverminkRemaster::Gameplay::Character
