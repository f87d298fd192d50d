#pragma once
#include "General/PausableGameSystemSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::Gameplay::Character {

// A blob shadow under the character: a short ray down from this object (which sits on the
// character) finds the ground; the shadow shrinks as the character rises and hides once the ground
// is further than CharacterSettings::ShadowHeightThreshold. While paused it stays where it was.
class CharacterShadowController : public General::PausableGameSystemSingleton<CharacterShadowController> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.Character.CharacterShadowController";

    // Scene wiring, done by the scene builder before Initialize.
    void SetShadow(Engine::GameObject* shadow) { _shadow = Engine::Ref<Engine::GameObject>(shadow); }
    Engine::GameObject* Shadow() const { return _shadow.Get(); }
    // The shadow's local scale as it was at Initialize; only its x is used.
    Engine::Vector3 ShadowScale() const { return _shadowScale; }

    // Registers the instance, then captures the shadow's local scale.
    void Initialize() override;
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> _shadow;
    Engine::Vector3 _shadowScale;
};

}  // namespace TulverminkRemaster::Gameplay::Character
