/*
 * Applies the scenery items' spawn rule to the road, asking the template's prototype only when the
 * visuals are combined.
 */
#include "InGameLevelGeneration/EnvironmentSectionData.h"

#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"

namespace TulverminkRemaster::InGameLevelGeneration {

bool EnvironmentSectionData::ShouldRoadObjectSpawn() const {
    if (!roadVisualsCombined) return true;
    const InfiniteEnvironmentItem* road = _road ? _road->Prototype<InfiniteEnvironmentItem>() : nullptr;
    // Without a road template or prototype, nothing can force the spawn.
    return road && road->ForceSpawnObject();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
