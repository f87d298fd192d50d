/*
 * Spins its object about the y axis a little on each update.
 */
#include "Gameplay/Character/Skins/DamagedEffect.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Gameplay::Character {

// Scaled by frame time: 90 degrees per second over 0.02 s turns 1.8 degrees.
void DamagedEffect::Update() { transform()->Rotate(Engine::Vector3(0, _rotSpeed * Engine::Time::deltaTime(), 0)); }

}  // namespace TulverminkRemaster::Gameplay::Character
