#include "GlobalStaticData.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace TulverminkRemaster {

float GlobalStaticData::GridSpacing() const {
    if (_gridSpacing > 0) return _gridSpacing;
    if (!_warnedBadSpacing) {
        _warnedBadSpacing = true;
        Engine::Debug::LogWarning("GlobalStaticData: _gridSpacing must be greater than 0; using 5");
    }
    return FallbackGridSpacing;
}

int GlobalStaticData::GetGridIndex(float z) const {
    const float spacing = GridSpacing();
    // Divided in float, as every position is, so cell edges match the positions placed on them.
    const float cell = z / spacing;
    // The cast must not see a value an int cannot hold.
    if (std::isnan(cell)) return 0;
    if (cell >= 2147483648.0f) return INT_MAX;
    if (cell < -2147483648.0f) return INT_MIN;
    return static_cast<int>(cell);
}

}  // namespace TulverminkRemaster
