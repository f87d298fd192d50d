#include "GlobalStaticData.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace TulverminkRemaster {

int GlobalStaticData::GetGridIndex(float z) const {
    float spacing = _gridSpacing;
    // An authored spacing of zero or less would divide by zero; fall back and say so once.
    if (!(spacing > 0)) {
        if (!_warnedBadSpacing) {
            _warnedBadSpacing = true;
            Engine::Debug::LogWarning("GlobalStaticData: _gridSpacing must be greater than 0; using 5");
        }
        spacing = FallbackGridSpacing;
    }
    // Divided in float, as every position is, so cell edges match the positions placed on them.
    const float cell = z / spacing;
    // The cast must not see a value an int cannot hold.
    if (std::isnan(cell)) return 0;
    if (cell >= 2147483648.0f) return INT_MAX;
    if (cell < -2147483648.0f) return INT_MIN;
    return static_cast<int>(cell);
}

}  // namespace TulverminkRemaster
