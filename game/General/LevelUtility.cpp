/*
 * Converts lanes and grid cells to world positions, and distance to expected speed. Spacing and
 * speed tuning are read from shared instances on each call. No value is cached here, and those
 * instances must exist first.
 */
#include "General/LevelUtility.h"

#include <algorithm>
#include <cmath>

#include "Gameplay/Character/CharacterSettings.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "Utilities/GeneralUtilities.h"

namespace TulverminkRemaster::General {

float LevelUtility::GridSpace() { return GlobalStaticData::Instance()->GridSpacing(); }
float LevelUtility::LaneWidth() { return GlobalStaticData::Instance()->LaneWidth(); }
int LevelUtility::SnapAmount() { return GlobalStaticData::Instance()->SnapAmount(); }

Engine::Vector3 LevelUtility::CalculateGridOffset(int n) {
    return Engine::Vector3::forward() * (GridSpace() * static_cast<float>(n));
}

float LevelUtility::CalculateCharacterVelocityOnPos(float z) {
    const float vMin = Gameplay::Character::CharacterSettings::Instance()->MoveSpeed();
    const GlobalData& data = *GlobalData::Instance();
    const float vMax = data.GameSpeedMax() * vMin;
    const float duration = data.GameSpeedTransitionDuration();
    // No ramp: the acceleration below would be 0/0 or a division by a zero duration.
    if (!(duration > 0) || vMax == vMin) return vMax;
    // The ramp covers average speed times duration: 10 to 20 over 4 seconds is 60 units, and
    // beyond that the maximum holds.
    if ((vMin + vMax) * 0.5f * duration < z) return vMax;
    const float a = (vMax - vMin) / duration;
    // Time t solves vMin·t + a/2·t² = z: with a = 2.5, z = 25 gives t = 2 and speed 15.
    const float t = Utilities::GeneralUtilities::QuadraticFormSolver(a * 0.5f, vMin, -z, true);
    return vMin + a * t;
}

Engine::Vector3 LevelUtility::GetGridCenterBack(int lane, int gridOffset) {
    return {LaneWidth() * static_cast<float>(lane), 0, GridSpace() * static_cast<float>(gridOffset)};
}

Engine::Vector3 LevelUtility::LaneProjection(int lane, Engine::Vector3 p, int gridAmount) {
    const float end = GridSpace() * static_cast<float>(gridAmount);
    // A negative gridAmount puts end below 0, so min and max keep the bounds in the order
    // std::clamp requires.
    return {LaneWidth() * static_cast<float>(lane), p.y, std::clamp(p.z, std::min(0.0f, end), std::max(0.0f, end))};
}

Engine::Vector3 LevelUtility::CalculateSnapPositionToLaneUnits(Engine::Vector3 p) {
    // Spacing 2 with snap amount 4 gives unit 0.5, so z = 1.25 is 2.5 units and lands on 1.0.
    const float unit = GridSpace() / static_cast<float>(SnapAmount());
    // A snap amount of 0 leaves no unit to round to.
    if (!(unit > 0) || !std::isfinite(unit)) return p;
    // The default rounding mode sends halves to the even neighbour.
    return {p.x, p.y, std::nearbyint(p.z / unit) * unit};
}

}  // namespace TulverminkRemaster::General
