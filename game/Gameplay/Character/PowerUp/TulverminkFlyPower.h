#pragma once
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class RenderFeature;
}  // namespace Engine

namespace TulverminkRemaster::Gameplay::Character {

// The power of the first three characters: a flight above the track over a trail of coins,
// then a short shield after landing.
class TulverminkFlyPower : public CharacterPowerUp {
public:
    // Animator parameter ids, hashed once.
    static int FallToRun_Bool();
    static int SwitchLaneToRun_Bool();
    static int Stick_To_Fall_Bool();
    static int Fall_Triggers();

    void SetReferences(Engine::GameObject* shield, Engine::RenderFeature* vegaRendererFeatures, const Sprite& flyIcon,
                       const Sprite& guardIcon);

    void Initialize() override {}
    void UsePowerUp() override {}
    void EndNow() override {}

    Engine::GameObject* Shield() const { return _shield.Get(); }
    Engine::RenderFeature* VegaRendererFeatures() const { return _vegaRendererFeatures.Get(); }
    const Sprite& FlyIcon() const { return _flyIcon; }
    const Sprite& GuardIcon() const { return _guardIcon; }

private:
    Engine::Ref<Engine::GameObject> _shield;
    Engine::Ref<Engine::RenderFeature> _vegaRendererFeatures;
    Sprite _flyIcon;
    Sprite _guardIcon;
};

}  // namespace TulverminkRemaster::Gameplay::Character
