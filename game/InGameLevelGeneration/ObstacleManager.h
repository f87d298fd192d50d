#pragma once
#include <vector>

#include "General/ObjectManager.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/ObstacleSpawner.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Owns the spawner of one placed obstacle (or power pick-up) and moves, strips and returns it.
class ObstacleManager : public General::ObjectManager<InGameLevelGeneration::Obstacle> {
public:
    explicit ObstacleManager(ObstacleSpawner obstacleSpawner);

    // One entry: the obstacle, empty once it went back to its pool.
    std::vector<Engine::Ref<InGameLevelGeneration::Obstacle>> SpawnedObjects() const override;
    void MoveObjToPos(Engine::Vector3 pos) override;
    bool IsObjectsDestroyed() const override;
    // Returns the obstacle to its pool once; later calls do nothing.
    void DestroyObjects() override;
    void DestroyVisuals();

    // The obstacle while it is out, else null.
    InGameLevelGeneration::Obstacle* Obstacle() const { return _obstacleSpawner.SpawnedObject().Get(); }

private:
    ObstacleSpawner _obstacleSpawner;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
