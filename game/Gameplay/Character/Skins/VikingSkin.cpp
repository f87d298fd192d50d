/*
 * Hides the power's effect on Awake, in addition to what Skin hides.
 */
#include "Gameplay/Character/Skins/VikingSkin.h"

namespace TulverminkRemaster::Gameplay::Character {

void VikingSkin::Awake() {
    // Without this call the slip effect would keep the template's state.
    Skin::Awake();
    if (Engine::GameObject* effect = _particleEffect.Get()) effect->SetActive(false);
}

}  // namespace TulverminkRemaster::Gameplay::Character
