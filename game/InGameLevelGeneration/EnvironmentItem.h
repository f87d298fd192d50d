#pragma once
#include "General/InGameElement.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class EnvironmentItemManager;

// A single scenery item beside the track.
class EnvironmentItem : public General::InGameElement<EnvironmentItemManager, EnvironmentItem> {
public:
    // Spawned as an object even when a record says the section's baked visuals draw it; it then
    // drops its own meshes.
    bool ForceSpawnObject() const { return _forceSpawnObject; }

    template <class V>
    void VisitFields(V& v) {
        InGameElement::VisitFields(v);
        v("_forceSpawnObject", _forceSpawnObject);
    }

protected:
    bool _forceSpawnObject = false;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
