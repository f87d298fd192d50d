/*
 * Hides the slip effect on Awake; a skin without one is left alone.
 */
#include "Gameplay/Character/Skins/Skin.h"

namespace TulverminkRemaster::Gameplay::Character {

void Skin::Awake() {
    if (Engine::GameObject* effect = _slipParticleEffect.Get()) effect->SetActive(false);
}

}  // namespace TulverminkRemaster::Gameplay::Character
