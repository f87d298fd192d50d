/*
 * Picks the face rule for an obstacle's contacts from its two flags. The member form passes the
 * flags on to the static form, whose function-local instances live until the program ends, so
 * callers may keep the returned reference.
 */
#include "InGameLevelGeneration/Obstacle.h"

#include "InGameLevelGeneration/ObstacleBoxCollisionAlgorithm.h"
#include "InGameLevelGeneration/ObstacleCrouchableBoxCollisionAlgorithmAlgorithm.h"
#include "InGameLevelGeneration/RampCollision.h"

namespace TulverminkRemaster::InGameLevelGeneration {

const IObstacleCollisionCalculator& Obstacle::CollisionCalculator() const {
    return CollisionCalculatorFor(_useCrouchableCollisionAlgorithm, _useRampCollisionAlgorithm);
}

const IObstacleCollisionCalculator& Obstacle::CollisionCalculatorFor(bool useCrouchable, bool useRamp) {
    // The rules have no fields, so one instance each serves every contact without allocating.
    static const ObstacleCrouchableBoxCollisionAlgorithmAlgorithm crouchable;
    static const RampCollision ramp;
    static const ObstacleBoxCollisionAlgorithm box;
    // With both flags set this test wins and the ramp flag has no effect.
    if (useCrouchable) return crouchable;
    if (useRamp) return ramp;
    return box;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
