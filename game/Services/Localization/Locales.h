#pragma once

namespace TulverminkRemaster::Services {

// The languages the game speaks, stored and compared by number.
enum class Locales { English = 0, Turkish = 1 };

}  // namespace TulverminkRemaster::Services
