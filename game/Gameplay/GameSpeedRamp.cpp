#include "Gameplay/GameSpeedRamp.h"

#include "GlobalData.h"
#include "Utilities/GeneralUtilities.h"
#include "engine/math/Mathf.h"

namespace TulverminkRemaster::Gameplay {

GameSpeedRamp GameSpeedRamp::Current() {
    const GlobalData& data = *GlobalData::Instance();
    return {data.GameSpeedMin(), data.GameSpeedMax(), data.GameSpeedTransitionDuration()};
}

float GameSpeedRamp::MultiplierAt(float runTime) const {
    if (!Ramps()) return _min;
    return _min + (_max - _min) * Engine::Mathf::Clamp01(runTime / _duration);
}

float GameSpeedRamp::SpeedAtDistance(float moveSpeed, float z) const {
    const float vMin = moveSpeed * _min;
    const float vMax = moveSpeed * _max;
    // Without a ramp the acceleration below would be 0/0 or a division by a zero duration.
    if (!Ramps() || vMax == vMin) return vMin;
    // Beyond the distance covered while the speed ramps up, it is at its maximum.
    if ((vMin + vMax) * 0.5f * _duration < z) return vMax;
    const float a = (vMax - vMin) / _duration;
    const float t = Utilities::GeneralUtilities::QuadraticFormSolver(a * 0.5f, vMin, -z, true);
    return vMin + a * t;
}

}  // namespace TulverminkRemaster::Gameplay
