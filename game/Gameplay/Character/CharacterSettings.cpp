#include "Gameplay/Character/CharacterSettings.h"

namespace TulverminkRemaster::Gameplay::Character {

float CharacterSettings::MoveSpeed() const { return _moveSpeed; }

}  // namespace TulverminkRemaster::Gameplay::Character
