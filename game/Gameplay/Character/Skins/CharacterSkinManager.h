#pragma once
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetReference.h"
#include "engine/task/Task.h"

namespace Engine {
class Animator;
class Template;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::Gameplay::Character {

class Skin;

// Loads the selected character's skin by reference and places it under itself; exposes its
// animator, skin component and root transform.
class CharacterSkinManager : public Engine::Component,
                             public Engine::InstanceSlot<CharacterSkinManager, General::SingleObjectRule> {
public:
    // Completes once the skin is placed; fails when neither the chosen nor the default skin could
    // be placed. A success always has Animator, CurrentSkin and Transform set.
    Engine::Task<void> Initialize();

    Engine::Animator* Animator() const { return _animator.Get(); }
    Skin* CurrentSkin() const { return _currentSkin.Get(); }
    Engine::Transform* Transform() const { return _transform.Get(); }

    template <class V>
    void VisitFields(V& v) {
        v("_tulvermink_Default", _tulvermink_Default);
        v("_tulvermink_Ninja", _tulvermink_Ninja);
        v("_tulvermink_Fire", _tulvermink_Fire);
        v("_viking_Default", _viking_Default);
        v("_viking_Wise", _viking_Wise);
        v("_viking_Rabbit", _viking_Rabbit);
        v("_vega_Default", _vega_Default);
        v("_vega_Heart", _vega_Heart);
    }

    // The references in id order (1-8); the scene builder sets them.
    Engine::AssetReference _tulvermink_Default, _tulvermink_Ninja, _tulvermink_Fire, _viking_Default, _viking_Wise,
        _viking_Rabbit, _vega_Default, _vega_Heart;

private:
    // The reference of a character id; any id outside 1-8 is the default character.
    const Engine::AssetReference& ReferenceFor(int characterId) const;

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Skin> _currentSkin;
    Engine::Ref<Engine::Transform> _transform;
    const Engine::Template* _loadedChar = nullptr;
};

}  // namespace TulverminkRemaster::Gameplay::Character
