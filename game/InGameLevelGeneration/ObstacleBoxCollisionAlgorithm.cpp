/*
 * Finds the touched face by comparing the hit point with the collider's bounds, one plane after
 * another, and the first match decides.
 */
#include "InGameLevelGeneration/ObstacleBoxCollisionAlgorithm.h"

#include <stdexcept>

#include "engine/physics/Collider.h"

namespace TulverminkRemaster::InGameLevelGeneration {

ObstacleCollisionFace ObstacleBoxCollisionAlgorithm::FindCollisionFaceByHitPoint(
    Engine::Vector3 hitPoint, const Engine::Collider* collider) const {
    if (!collider || !collider->IsBox()) throw std::invalid_argument("Collider must be a BoxCollider");
    const Engine::Bounds bounds = collider->bounds();
    const Engine::Vector3 min = bounds.min();
    const Engine::Vector3 max = bounds.max();
    // For a box with x from -1 to 1 and z from 10 to 12, a hit at x = 1, z = 10 is Right, not
    // Front.
    if (hitPoint.x >= max.x) return ObstacleCollisionFace::Right;
    if (hitPoint.x <= min.x) return ObstacleCollisionFace::Left;
    if (hitPoint.z <= min.z) return ObstacleCollisionFace::Front;
    if (hitPoint.y <= min.y) return ObstacleCollisionFace::Down;
    // Contacts on the top or the back end here.
    return ObstacleCollisionFace::NoCollision;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
