#pragma once
#include "General/SpawnData.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class EnvironmentItem;

// One scenery item of an environment section: where it stands, the world Euler angles of its
// visuals in degrees and their local scale (the zero vector keeps the template's scale).
struct EnvironmentItemSpawnData : General::SpawnData<EnvironmentItem> {
    bool VisualsCombined = false;
    Engine::Vector3 LocalRotation;
    Engine::Vector3 LocalScale;

    // An item whose visuals are baked into the section's visuals exists as an object only when its
    // template forces it.
    bool ShouldBeSpawned() const;

    // The record's own members as sections store them; the base members come first in the file.
    template <class V>
    void VisitMembers(V& v) {
        v("VisualsCombined", VisualsCombined);
        v("LocalRotation", LocalRotation);
        v("LocalScale", LocalScale);
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
