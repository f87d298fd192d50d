#pragma once
#include "General/InGameElement.h"
#include "InGameLevelGeneration/IObstacleCollisionCalculator.h"
#include "InGameLevelGeneration/ObstacleType.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class ObstacleManager;

// An obstacle on the track: a pooled element whose colliders the character hits. Its flags choose
// the face rule its contacts go through; a gateway obstacle makes its section a gateway section.
// Power pick-ups are obstacles too (PowerUp).
class Obstacle : public General::InGameElement<ObstacleManager, Obstacle> {
public:
    // How the level designer sorts it; nothing in a run reads it.
    ObstacleType Type = ObstacleType::Obstacle;

    bool IsGateway() const { return _isGateway; }
    bool UseCrouchableCollisionAlgorithm() const { return _useCrouchableCollisionAlgorithm; }
    bool UseRampCollisionAlgorithm() const { return _useRampCollisionAlgorithm; }

    // The face rule of this obstacle: the crouchable rule when its flag is set, else the ramp rule
    // when that flag is set, else the box rule. The rules have no state, so every obstacle shares
    // one instance of each.
    const IObstacleCollisionCalculator& CollisionCalculator() const;
    static const IObstacleCollisionCalculator& CollisionCalculatorFor(bool useCrouchable, bool useRamp);

    template <class V>
    void VisitFields(V& v) {
        InGameElement::VisitFields(v);
        v("Type", Type);
        v("_isGateway", _isGateway);
        v("_useCrouchableCollisionAlgorithm", _useCrouchableCollisionAlgorithm);
        v("_useRampCollisionAlgorithm", _useRampCollisionAlgorithm);
    }

protected:
    bool _isGateway = false;
    bool _useCrouchableCollisionAlgorithm = false;
    bool _useRampCollisionAlgorithm = false;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
