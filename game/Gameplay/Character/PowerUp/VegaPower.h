#pragma once
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class RenderFeature;
}  // namespace Engine

namespace TulverminkRemaster::Gameplay::Character {

// The power of the Vega characters: a shield through which obstacles pass.
class VegaPower : public CharacterPowerUp {
public:
    void SetReferences(Engine::RenderFeature* vegaRendererFeatures, Engine::GameObject* shield, const Sprite& shieldIcon);

    // The shield effect is persistent, so every run starts with it switched off.
    void Initialize() override;
    void UsePowerUp() override {}
    void EndNow() override {}

    Engine::RenderFeature* VegaRendererFeatures() const { return _vegaRendererFeatures.Get(); }
    Engine::GameObject* Shield() const { return _shield.Get(); }
    const Sprite& ShieldIcon() const { return _shieldIcon; }

private:
    Engine::Ref<Engine::RenderFeature> _vegaRendererFeatures;
    Engine::Ref<Engine::GameObject> _shield;
    Sprite _shieldIcon;
};

}  // namespace TulverminkRemaster::Gameplay::Character
