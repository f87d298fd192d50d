#pragma once
#include "Gameplay/Character/Skins/Skin.h"

namespace TulverminkRemaster::Gameplay::Character {

// The Viking skins add the effect shown while the Viking power runs.
class VikingSkin : public Skin {
public:
    Engine::GameObject* ParticleEffect() const { return _particleEffect.Get(); }

    void Awake() override;

    template <class V>
    void VisitFields(V& v) {
        Skin::VisitFields(v);
        v("_particleEffect", _particleEffect);
    }

private:
    Engine::PathRef<Engine::GameObject> _particleEffect;
};

}  // namespace TulverminkRemaster::Gameplay::Character
