#pragma once
#include "General/SpawnData.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class InfiniteEnvironmentItem;

// One repeating scenery item of an environment section (also each road lane): one copy of the
// template on every grid cell of the section, from LocalPosition on.
struct InfiniteEnvironmentItemSpawnData : General::SpawnData<InfiniteEnvironmentItem> {
    bool VisualsCombined = false;

    // Tiles whose visuals are baked into the section's visuals exist as objects only when their
    // template forces it.
    bool ShouldBeSpawned() const;

    // The record's own members as sections store them; the base members come first in the file.
    template <class V>
    void VisitMembers(V& v) {
        v("VisualsCombined", VisualsCombined);
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
