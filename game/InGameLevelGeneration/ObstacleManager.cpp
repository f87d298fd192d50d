/*
 * Passes each request on to the single spawner it owns. No copy of the obstacle's state is kept,
 * so moving and stripping simply do nothing once the spawner is empty.
 */
#include "InGameLevelGeneration/ObstacleManager.h"

#include <utility>

namespace TulverminkRemaster::InGameLevelGeneration {

ObstacleManager::ObstacleManager(ObstacleSpawner obstacleSpawner) : _obstacleSpawner(std::move(obstacleSpawner)) {}

std::vector<Engine::Ref<Obstacle>> ObstacleManager::SpawnedObjects() const {
    return {_obstacleSpawner.SpawnedObject()};
}

void ObstacleManager::MoveObjToPos(Engine::Vector3 pos) {
    // Inside this class the plain name Obstacle means the accessor, so the type has to be
    // qualified.
    if (InGameLevelGeneration::Obstacle* obstacle = Obstacle()) obstacle->MoveObjectToPos(pos);
}

bool ObstacleManager::IsObjectsDestroyed() const { return !_obstacleSpawner.SpawnedObject(); }

void ObstacleManager::DestroyObjects() { _obstacleSpawner.DestroyObj(); }

void ObstacleManager::DestroyVisuals() {
    if (InGameLevelGeneration::Obstacle* obstacle = Obstacle()) obstacle->DestroyVisuals();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
