#pragma once
#include "InGameLevelGeneration/ObstacleBoxCollisionAlgorithm.h"
#include "engine/physics/Bounds.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// The face rule of an obstacle the character can crouch under: while the character crouches, a
// contact whose feet are far enough below the obstacle's underside does not count; any other
// contact goes to the box rule.
class ObstacleCrouchableBoxCollisionAlgorithmAlgorithm : public ObstacleBoxCollisionAlgorithm {
public:
    // Where the rule reads the character: whether it crouches now, and the height a crouching
    // character passes under (CharacterSettings' CrouchObstacleHeight). The character's mover
    // installs these once it exists; without them, or with no current mover, nobody crouches. The
    // height is read only while crouching.
    struct CrouchSource {
        bool (*IsCrouching)() = nullptr;
        float (*CrouchObstacleHeight)() = nullptr;
    };
    // Cleared again by Application::ResetForTests.
    static void SetCrouchSource(CrouchSource source);
    static CrouchSource GetCrouchSource();

    // The crouch test: the obstacle's underside is at least the crouch height above the feet,
    // allowing for rounding.
    static bool PassesUnder(Engine::Vector3 hitPoint, const Engine::Bounds& bounds, float crouchObstacleHeight);

    ObstacleCollisionFace FindCollisionFaceByHitPoint(Engine::Vector3 hitPoint,
                                                      const Engine::Collider* collider) const override;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
