#pragma once
#include "General/DataAssetSingleton.h"

namespace TulverminkRemaster {

// The fixed geometry of the track: lanes and the grid along z. Read from
// assets/settings/GlobalStaticData.json.
class GlobalStaticData : public General::DataAssetSingleton<GlobalStaticData> {
public:
    static constexpr const char* TypeName = "GlobalStaticData";
    static constexpr int LANE_COUNT = 3;

    // The spacing every reader uses: an authored value of zero or less (or not a number) would put
    // every section at z 0 and divide by zero, so it reads as 5, with one warning.
    float GridSpacing() const;
    float LaneWidth() const { return _laneWidth; }
    int SnapAmount() const { return _snapAmount; }

    // Lane 0 is at x = 0 whatever the width.
    float GetLanePosByIndex(int index) const { return _laneWidth * static_cast<float>(index); }

    // The grid cell of a z position, truncated toward zero (-4.9 is cell 0, -5 is cell -1).
    int GetGridIndex(float z) const;

    template <class V>
    void VisitMembers(V& v) {
        v("_gridSpacing", _gridSpacing);
        v("_snapAmount", _snapAmount);
        v("_laneWidth", _laneWidth);
    }

private:
    static constexpr float FallbackGridSpacing = 5;

    float _gridSpacing = 5;
    int _snapAmount = 10;
    float _laneWidth = 2.5f;
    mutable bool _warnedBadSpacing = false;
};

}  // namespace TulverminkRemaster
