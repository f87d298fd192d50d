#pragma once
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"
#include "Services/Timer/PausableTimer.h"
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
    // Raises the shield for the Vega duration.
    void UsePowerUp() override;
    // While the shield is up: drops its timer and ends it now. Otherwise nothing.
    void EndNow() override;

    // From the use to the end of its timer.
    bool IsRunning() const { return _running; }

    Engine::RenderFeature* VegaRendererFeatures() const { return _vegaRendererFeatures.Get(); }
    Engine::GameObject* Shield() const { return _shield.Get(); }
    const Sprite& ShieldIcon() const { return _shieldIcon; }

private:
    void End();

    Engine::Ref<Engine::RenderFeature> _vegaRendererFeatures;
    Engine::Ref<Engine::GameObject> _shield;
    Sprite _shieldIcon;
    Services::PausableTimer _endTimer;
    bool _running = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
