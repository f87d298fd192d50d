#pragma once

namespace TulverminkRemaster::Services {

// A frame's swipe direction; stored by number.
enum class Swipe { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace TulverminkRemaster::Services
