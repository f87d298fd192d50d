#pragma once
#include "InGameLevelGeneration/ObstacleCollisionFace.h"
#include "engine/math/Vector.h"

namespace Engine {
class Collider;
}

namespace TulverminkRemaster::InGameLevelGeneration {

// Decides which face of an obstacle a contact touched, from the character's feet position in world
// space and the obstacle collider of the contact. The rules keep no state, so one instance of each
// serves every obstacle.
class IObstacleCollisionCalculator {
public:
    virtual ~IObstacleCollisionCalculator() = default;
    virtual ObstacleCollisionFace FindCollisionFaceByHitPoint(Engine::Vector3 hitPoint,
                                                              const Engine::Collider* collider) const = 0;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
