#pragma once
#include <vector>

#include "General/ObjectManager.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/EnvironmentItemSpawner.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Owns the spawner of one placed scenery item and moves, turns, scales, strips and returns it.
class EnvironmentItemManager : public General::ObjectManager<InGameLevelGeneration::EnvironmentItem> {
public:
    explicit EnvironmentItemManager(EnvironmentItemSpawner environmentItemSpawner);

    // One entry: the item, empty once it went back to its pool.
    std::vector<Engine::Ref<InGameLevelGeneration::EnvironmentItem>> SpawnedObjects() const override;
    void MoveObjToPos(Engine::Vector3 pos) override;
    bool IsObjectsDestroyed() const override;
    // Returns the item to its pool once; later calls do nothing.
    void DestroyObjects() override;
    void DestroyVisuals();
    // The world Euler angles of the item's visuals, in degrees.
    void RotateObj(Engine::Vector3 rotation);
    // The local scale of the item's visuals.
    void ScaleObj(Engine::Vector3 scale);

    // The item while it is out, else null.
    InGameLevelGeneration::EnvironmentItem* EnvironmentItem() const {
        return _environmentItemSpawner.SpawnedObject().Get();
    }

private:
    EnvironmentItemSpawner _environmentItemSpawner;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
