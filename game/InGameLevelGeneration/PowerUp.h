#pragma once
#include "InGameLevelGeneration/Obstacle.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// A power pick-up: an obstacle in the obstacle pools whose contact charges the character's power
// instead of hitting it. Telling it apart is a kind test on the element (dynamic_cast).
class PowerUp : public Obstacle {};

}  // namespace TulverminkRemaster::InGameLevelGeneration
