#pragma once
#include "General/ComponentPointer.h"
#include "InGameLevelGeneration/Money.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// On a coin's collider object: leads the character's contact and magnet to the coin.
class MoneyPointer : public General::ComponentPointer<Money> {};

}  // namespace TulverminkRemaster::InGameLevelGeneration
