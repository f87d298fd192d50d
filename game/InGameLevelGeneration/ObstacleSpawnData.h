#pragma once
#include "General/SpawnData.h"
#include "InGameLevelGeneration/ObstacleType.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class Obstacle;

// One obstacle or power pick-up of an obstacle section; always spawned. With VisualsCombined the
// section's baked visuals draw it, so the placed obstacle drops its own meshes.
struct ObstacleSpawnData : General::SpawnData<Obstacle> {
    bool VisualsCombined = false;
    ObstacleType Type = ObstacleType::Obstacle;

    // The record's own members as sections store them; the base members come first in the file.
    template <class V>
    void VisitMembers(V& v) {
        v("VisualsCombined", VisualsCombined);
        v("Type", Type);
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
