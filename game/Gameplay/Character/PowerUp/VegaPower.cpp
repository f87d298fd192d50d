#include "Gameplay/Character/PowerUp/VegaPower.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderFeature.h"

namespace TulverminkRemaster::Gameplay::Character {

void VegaPower::SetReferences(Engine::RenderFeature* vegaRendererFeatures, Engine::GameObject* shield,
                              const Sprite& shieldIcon) {
    _vegaRendererFeatures = Engine::Ref<Engine::RenderFeature>(vegaRendererFeatures);
    _shield = Engine::Ref<Engine::GameObject>(shield);
    _shieldIcon = shieldIcon;
}

void VegaPower::Initialize() {
    if (auto* feature = _vegaRendererFeatures.Get()) feature->SetActive(false);
}

}  // namespace TulverminkRemaster::Gameplay::Character
