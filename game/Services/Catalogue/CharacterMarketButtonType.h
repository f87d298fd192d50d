#pragma once

namespace TulverminkRemaster::Services {

// The look of a character's tile in the characters panel; stored by number.
enum class CharacterMarketButtonType { Normal = 0, Mid = 1, Premium = 2 };

constexpr int EnumValueCount(CharacterMarketButtonType) { return 3; }

}  // namespace TulverminkRemaster::Services
