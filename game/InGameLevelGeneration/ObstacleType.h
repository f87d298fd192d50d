#pragma once

namespace TulverminkRemaster::InGameLevelGeneration {

// What an obstacle record or obstacle is for, as the level designer sorts them; stored by number.
// Nothing in a run branches on it.
enum class ObstacleType { Obstacle = 0, Tutorial = 1 };

// Lets the loaders range-check a stored ObstacleType.
constexpr int EnumValueCount(ObstacleType) { return 2; }

}  // namespace TulverminkRemaster::InGameLevelGeneration
