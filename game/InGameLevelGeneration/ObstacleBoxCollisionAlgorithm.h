#pragma once
#include "InGameLevelGeneration/IObstacleCollisionCalculator.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// The face rule of a box obstacle, on the collider's world bounds. The sides come first, so a
// contact at a front corner counts as a side; every test includes its bound, so feet exactly on a
// face plane belong to that face. Throws std::invalid_argument("Collider must be a BoxCollider")
// for a collider that is not a box, or none, which ends that contact only.
class ObstacleBoxCollisionAlgorithm : public IObstacleCollisionCalculator {
public:
    ObstacleCollisionFace FindCollisionFaceByHitPoint(Engine::Vector3 hitPoint,
                                                      const Engine::Collider* collider) const override;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
