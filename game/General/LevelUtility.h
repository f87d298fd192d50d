#pragma once
#include "engine/math/Vector.h"

namespace TulverminkRemaster::General {

// Track geometry shared by everything that places elements: the grid along z, the lanes along x
// and the speed the character is expected to have at a distance. All lengths in world units.
class LevelUtility {
public:
    LevelUtility() = delete;

    static float GridSpace();
    static float LaneWidth();
    static int SnapAmount();

    // The origin of a section placed at grid offset n: forward × GridSpace × n.
    static Engine::Vector3 CalculateGridOffset(int n);

    // The forward speed at distance z of a runner that starts at GameSpeedMin times the character's
    // move speed and ramps up evenly to GameSpeedMax times it over the transition duration, in
    // single precision: the run's own ramp (GameSpeedRamp). Without a ramp (no duration, or a
    // maximum equal to the minimum) the speed stays at the minimum, as the run's does.
    static float CalculateCharacterVelocityOnPos(float z);

    // Level-design helpers.
    // The back centre of a lane's cell: (LaneWidth × lane, 0, GridSpace × gridOffset).
    static Engine::Vector3 GetGridCenterBack(int lane, int gridOffset);
    // The point of the lane's centre line over `gridAmount` cells, at the height of p, nearest to p.
    static Engine::Vector3 LaneProjection(int lane, Engine::Vector3 p, int gridAmount);
    // p with z rounded to the nearest multiple of GridSpace ÷ SnapAmount, halves to the even multiple.
    static Engine::Vector3 CalculateSnapPositionToLaneUnits(Engine::Vector3 p);
};

}  // namespace TulverminkRemaster::General
