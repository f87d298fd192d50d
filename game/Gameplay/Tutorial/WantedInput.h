#pragma once

namespace TulverminkRemaster::Gameplay::Tutorial {

// The one move a tutorial step waits for; stored by number.
enum class WantedInput { WantGoLeft = 0, WantGoRight = 1, WantJump = 2, WantCrouch = 3, WantToUsePowerUp = 4 };

// Lets the loaders range-check a stored WantedInput.
constexpr int EnumValueCount(WantedInput) { return 5; }

}  // namespace TulverminkRemaster::Gameplay::Tutorial
