/*
 * Forwards each operation to the one item its spawner holds. The item is looked up anew on every
 * call, so moving, rotating, scaling or stripping an item that is gone does nothing.
 */
#include "InGameLevelGeneration/EnvironmentItemManager.h"

#include <utility>

namespace TulverminkRemaster::InGameLevelGeneration {

EnvironmentItemManager::EnvironmentItemManager(EnvironmentItemSpawner environmentItemSpawner)
    : _environmentItemSpawner(std::move(environmentItemSpawner)) {}

// The list has one entry even when the item is gone, so callers must test the reference, not the
// size.
std::vector<Engine::Ref<EnvironmentItem>> EnvironmentItemManager::SpawnedObjects() const {
    return {_environmentItemSpawner.SpawnedObject()};
}

void EnvironmentItemManager::MoveObjToPos(Engine::Vector3 pos) {
    // The type is written with its namespace because the member function EnvironmentItem hides the
    // class name here.
    if (InGameLevelGeneration::EnvironmentItem* item = EnvironmentItem()) item->MoveObjectToPos(pos);
}

// Also true for a spawner that never spawned anything.
bool EnvironmentItemManager::IsObjectsDestroyed() const { return !_environmentItemSpawner.SpawnedObject(); }

void EnvironmentItemManager::DestroyObjects() { _environmentItemSpawner.DestroyObj(); }

void EnvironmentItemManager::DestroyVisuals() {
    if (InGameLevelGeneration::EnvironmentItem* item = EnvironmentItem()) item->DestroyVisuals();
}

void EnvironmentItemManager::RotateObj(Engine::Vector3 rotation) {
    if (InGameLevelGeneration::EnvironmentItem* item = EnvironmentItem()) item->SetRotation(rotation);
}

void EnvironmentItemManager::ScaleObj(Engine::Vector3 scale) {
    if (InGameLevelGeneration::EnvironmentItem* item = EnvironmentItem()) item->SetScale(scale);
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
