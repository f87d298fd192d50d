#include "General/LevelUtility.h"

#include <algorithm>
#include <cmath>

#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameSpeedRamp.h"
#include "GlobalStaticData.h"

namespace TulverminkRemaster::General {

float LevelUtility::GridSpace() { return GlobalStaticData::Instance()->GridSpacing(); }
float LevelUtility::LaneWidth() { return GlobalStaticData::Instance()->LaneWidth(); }
int LevelUtility::SnapAmount() { return GlobalStaticData::Instance()->SnapAmount(); }

Engine::Vector3 LevelUtility::CalculateGridOffset(int n) {
    return Engine::Vector3::forward() * (GridSpace() * static_cast<float>(n));
}

float LevelUtility::CalculateCharacterVelocityOnPos(float z) {
    // The run's own ramp, so an arc is laid for the speed the character will really have.
    const float moveSpeed = Gameplay::Character::CharacterSettings::Instance()->MoveSpeed();
    return Gameplay::GameSpeedRamp::Current().SpeedAtDistance(moveSpeed, z);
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
