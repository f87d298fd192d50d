#pragma once
#include "General/InGameElement.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class InfiniteEnvironmentItemManager;

// A scenery tile laid once on every grid cell of its section; the road tile is one.
class InfiniteEnvironmentItem : public General::InGameElement<InfiniteEnvironmentItemManager, InfiniteEnvironmentItem> {
public:
    // Spawned as objects even when a record says the section's baked visuals draw them; they then
    // drop their own meshes.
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
