#include "Gameplay/Character/CharacterSettings.h"

namespace TulverminkRemaster::Gameplay::Character {

float CharacterSettings::MoveSpeed() const { return _moveSpeed; }

float CharacterSettings::JumpStartVelocity() const { return _jumpHeight * 2 / (_jumpDuration * 0.5f); }

float CharacterSettings::Gravity() const { return JumpStartVelocity() * 2 / _jumpDuration; }

}  // namespace TulverminkRemaster::Gameplay::Character
