#pragma once
#include "InGameLevelGeneration/IObstacleCollisionCalculator.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// The face rule of a ramp, for any collider: a contact left of the collider's centre line is the
// left side, right of it the right side, exactly on it no collision. A ramp has no front or
// underside to die on.
class RampCollision : public IObstacleCollisionCalculator {
public:
    ObstacleCollisionFace FindCollisionFaceByHitPoint(Engine::Vector3 hitPoint,
                                                      const Engine::Collider* collider) const override;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
