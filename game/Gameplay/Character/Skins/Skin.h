#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/content/PathRef.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Gameplay::Character {

// On the root of every skin template: the power's HUD icon and the effect shown while slipped.
class Skin : public Engine::Component {
public:
    const Engine::AssetReference& PowerUpIcon() const { return _powerUpIcon; }
    // Null when the template has none.
    Engine::GameObject* SlipParticleEffect() const { return _slipParticleEffect.Get(); }

    // The effects start hidden whatever the template's objects say: they show only while slipped
    // (or while the power runs).
    void Awake() override;

    template <class V>
    void VisitFields(V& v) {
        v("_powerUpIcon", _powerUpIcon);
        v("_slipParticleEffect", _slipParticleEffect);
    }

protected:
    Engine::AssetReference _powerUpIcon;
    Engine::PathRef<Engine::GameObject> _slipParticleEffect;
};

}  // namespace TulverminkRemaster::Gameplay::Character
