#pragma once
#include "General/ComponentPointer.h"
#include "InGameLevelGeneration/Obstacle.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// On a collider object of an obstacle template, pointing at the obstacle: the character's
// collision detector finds the obstacle it touched through it.
class ObstaclePointer : public General::ComponentPointer<Obstacle> {};

}  // namespace TulverminkRemaster::InGameLevelGeneration
