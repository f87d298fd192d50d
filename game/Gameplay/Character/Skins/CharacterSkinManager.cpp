#include "Gameplay/Character/Skins/CharacterSkinManager.h"

#include <string>

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "General/SingletonRule.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

constexpr const char* kCharacterNotFound = "Character not found!";

// A template can be placed as a skin only when its root carries the animator and the skin
// component the rest of the character reads.
bool IsSkinTemplate(const Engine::Template& tmpl) {
    if (tmpl.Prototype<Engine::Animator>() && tmpl.Prototype<Skin>()) return true;
    Engine::Debug::LogError(tmpl.Path() + ": a skin template needs an Animator and a Skin on its root");
    return false;
}

}  // namespace

const Engine::AssetReference& CharacterSkinManager::ReferenceFor(int characterId) const {
    switch (characterId) {
        case 1:
            return _tulvermink_Default;
        case 2:
            return _tulvermink_Ninja;
        case 3:
            return _tulvermink_Fire;
        case 4:
            return _viking_Default;
        case 5:
            return _viking_Wise;
        case 6:
            return _viking_Rabbit;
        case 7:
            return _vega_Default;
        case 8:
            return _vega_Heart;
        default:
            return _tulvermink_Default;
    }
}

Engine::Task<void> CharacterSkinManager::Initialize() {
    // A duplicate destroys its own object; it places nothing and its awaiter resumes at once.
    if (RegisterInstance(this) == Engine::Registration::Refused) co_return;

    const int characterId = CharacterOutlets::SelectedCharacterID();
    // Copied: the coroutine keeps its own value across the waits.
    const Engine::AssetReference chosen = ReferenceFor(characterId);
    const Engine::Template* tmpl = co_await Engine::ContentLoader::LoadAssetAsync(chosen);
    if (tmpl && !IsSkinTemplate(*tmpl)) tmpl = nullptr;

    if (!tmpl) {
        Engine::Debug::LogError(kCharacterNotFound);
        // The rest of the run needs a skin, so a missing one falls back to the default character.
        if (chosen.path != _tulvermink_Default.path) {
            const Engine::AssetReference fallback = _tulvermink_Default;
            tmpl = co_await Engine::ContentLoader::LoadAssetAsync(fallback);
            if (tmpl && !IsSkinTemplate(*tmpl)) tmpl = nullptr;
            if (!tmpl) Engine::Debug::LogError(kCharacterNotFound);
        }
    }
    if (!tmpl)
        throw Engine::ContentLoadError("CharacterSkinManager: no skin could be placed for character " +
                                       std::to_string(characterId) + ", nor the default skin");

    _loadedChar = tmpl;
    Engine::GameObject* copy = Engine::Instantiate(*tmpl, transform());
    _animator = Engine::Ref<Engine::Animator>(copy->GetComponent<Engine::Animator>());
    _currentSkin = Engine::Ref<Skin>(copy->GetComponent<Skin>());
    _transform = Engine::Ref<Engine::Transform>(copy->transform());
}

}  // namespace TulverminkRemaster::Gameplay::Character
