#include "InGameLevelGeneration/Money.h"

#include <cmath>

#include "engine/core/Time.h"

namespace TulverminkRemaster::InGameLevelGeneration {

void Money::StartRotation(float duration, float offsetDuration) {
    // 360 ÷ 0 would spin at infinite speed and turn coin 0 by 0 × ∞ = NaN degrees.
    if (!(duration > 0) || !std::isfinite(duration)) {
        _isRotating = false;
        _speed = 0;
        return;
    }
    _isRotating = true;
    _speed = 360 / duration;
    const float offset = std::fmod(offsetDuration * _speed, 360.0f);
    if (Engine::Transform* visuals = Visuals(); visuals && std::isfinite(offset))
        visuals->Rotate({0, offset, 0}, Engine::Space::Self);
}

void Money::Update() {
    if (!_isRotating) return;
    // Scaled time: the spin goes on while the run is paused and stops only at a time scale of 0.
    const float angle = _speed * Engine::Time::deltaTime();
    if (angle == 0) return;
    // Every coin turns at one rate, so the frame's turn is built once and shared; a coin with
    // another speed builds its own (the same rotation Transform::Rotate would build).
    static float sharedAngle = 0;
    static Engine::Quaternion sharedTurn = Engine::Quaternion::identity();
    if (angle != sharedAngle) {
        sharedAngle = angle;
        sharedTurn = Engine::Quaternion::Euler({0, angle, 0});
    }
    if (Engine::Transform* visuals = Visuals()) visuals->SetLocalRotation(visuals->localRotation() * sharedTurn);
}

void Money::OnObjectDespawn() {
    if (Engine::Transform* visuals = Visuals()) visuals->SetLocalEulerAngles({0, 0, 0});
    _isRotating = false;
    InGameElement::OnObjectDespawn();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
