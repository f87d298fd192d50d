/*
 * Creates a purchase effect, ends it after a delay and plays the buy sound, as three independent
 * steps that keep no state between them.
 */
#include "UI/Panels/MainMenu/PurchaseEffect.h"

#include "Services/Audio/AudioManager.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::UI::PurchaseEffect {

Engine::GameObject* Spawn(EffectRecipe recipe, const Engine::Transform* spawnPoint) {
    if (!recipe || !spawnPoint) {
        Engine::Debug::LogWarning("The purchase effect has no recipe or no spawn point");
        return nullptr;
    }
    // A spawn point with a RectTransform gives that component's own position; any other one gives
    // its world position with z dropped, so (3, 4, 9) becomes (3, 4).
    const auto* rect = spawnPoint->gameObject()->GetComponent<Engine::RectTransform>();
    const Engine::Vector3 world = spawnPoint->position();
    return recipe(rect ? rect->position() : Engine::Vector2{world.x, world.y});
}

void DestroyLater(Engine::GameObject* effect, float seconds) {
    if (!effect) return;
    Utilities::UtilitiesMono* utilities = Utilities::UtilitiesMono::Instance();
    if (!utilities) {
        Engine::Debug::LogWarning("There is no UtilitiesMono; the purchase effect goes at once");
        // With nothing to run the delay, the effect is destroyed now, because no later step would
        // remove it.
        Engine::Destroy(effect);
        return;
    }
    utilities->DoSomethingDelayed(
        [target = Engine::Ref<Engine::GameObject>(effect)] {
            // The Ref is read when the delay ends, so an effect that is already gone is skipped.
            if (Engine::GameObject* e = target.Get()) Engine::Destroy(e);
        },
        seconds, effect);
}

void PlayBuy() {
    if (Services::AudioManager* audio = Services::AudioManager::Instance())
        audio->PlayBuy();
    else
        Engine::Debug::LogWarning("There is no AudioManager; the purchase plays no sound");
}

}  // namespace TulverminkRemaster::UI::PurchaseEffect
