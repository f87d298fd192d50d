/*
 * Sorts a ramp contact by its x alone against the centre of the collider's bounds: with the centre
 * at 2, a hit at 1.5 is Left, one at 2.5 is Right and exactly 2 is NoCollision.
 */
#include "InGameLevelGeneration/RampCollision.h"

#include <stdexcept>

#include "engine/physics/Collider.h"

namespace TulverminkRemaster::InGameLevelGeneration {

ObstacleCollisionFace RampCollision::FindCollisionFaceByHitPoint(Engine::Vector3 hitPoint,
                                                                 const Engine::Collider* collider) const {
    if (!collider) throw std::invalid_argument("RampCollision needs the collider of the contact");
    const float centerX = collider->bounds().center.x;
    if (hitPoint.x < centerX) return ObstacleCollisionFace::Left;
    if (hitPoint.x > centerX) return ObstacleCollisionFace::Right;
    return ObstacleCollisionFace::NoCollision;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
