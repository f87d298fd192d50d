#pragma once

namespace TulverminkRemaster::InGameLevelGeneration {

// Which face of an obstacle the character touched. The front and the underside end the run, a side
// makes the character slip back a lane, and NoCollision does not count.
enum class ObstacleCollisionFace { Front = 0, Right = 1, Down = 2, Left = 3, NoCollision = 4 };

}  // namespace TulverminkRemaster::InGameLevelGeneration
