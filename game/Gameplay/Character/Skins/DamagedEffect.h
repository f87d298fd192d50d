#pragma once
#include "engine/core/Component.h"

namespace TulverminkRemaster::Gameplay::Character {

// Spins an effect object of a skin about its own up axis. Decorative, so it never pauses.
class DamagedEffect : public Engine::Component {
public:
    float RotSpeed() const { return _rotSpeed; }
    void SetRotSpeed(float degreesPerSecond) { _rotSpeed = degreesPerSecond; }

    void Update() override;

    template <class V>
    void VisitFields(V& v) {
        v("_rotSpeed", _rotSpeed);
    }

private:
    float _rotSpeed = 0;  // degrees per second
};

}  // namespace TulverminkRemaster::Gameplay::Character
