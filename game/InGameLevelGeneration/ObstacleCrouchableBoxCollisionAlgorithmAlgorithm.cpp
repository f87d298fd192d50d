#include "InGameLevelGeneration/ObstacleCrouchableBoxCollisionAlgorithmAlgorithm.h"

#include "engine/core/Application.h"
#include "engine/physics/Collider.h"

namespace TulverminkRemaster::InGameLevelGeneration {

namespace {
// Feet this much short of the crouch height still pass, so authored heights that match exactly
// are not lost to rounding.
constexpr float kCrouchTolerance = 1e-4f;

ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::CrouchSource g_crouchSource;

void ClearCrouchSource() { g_crouchSource = {}; }
}  // namespace

void ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::SetCrouchSource(CrouchSource source) {
    g_crouchSource = source;
    Engine::Application::AddResetHook(Engine::ResetStage::Game, &ClearCrouchSource);
}

ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::CrouchSource
ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::GetCrouchSource() {
    return g_crouchSource;
}

bool ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::PassesUnder(Engine::Vector3 hitPoint,
                                                                   const Engine::Bounds& bounds,
                                                                   float crouchObstacleHeight) {
    return bounds.min().y - hitPoint.y >= crouchObstacleHeight - kCrouchTolerance;
}

ObstacleCollisionFace ObstacleCrouchableBoxCollisionAlgorithmAlgorithm::FindCollisionFaceByHitPoint(
    Engine::Vector3 hitPoint, const Engine::Collider* collider) const {
    // The crouch flag first: the height is only read while the character crouches.
    const CrouchSource source = g_crouchSource;
    if (collider && source.IsCrouching && source.CrouchObstacleHeight && source.IsCrouching() &&
        PassesUnder(hitPoint, collider->bounds(), source.CrouchObstacleHeight()))
        return ObstacleCollisionFace::NoCollision;
    return ObstacleBoxCollisionAlgorithm::FindCollisionFaceByHitPoint(hitPoint, collider);
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
