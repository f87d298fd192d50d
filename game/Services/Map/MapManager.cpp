/*
 * Turns a map id into that map's section lists and holds them as the current map. Initialize comes
 * first: it applies the single-object rule, reads the tutorial sections if they are still needed
 * and empties the map state. LoadMap then checks the id through MapName and hands what it read to
 * SetLoadedMap, which fills that state.
 */
#include "Services/Map/MapManager.h"

#include <string>
#include <utility>

#include "General/SingletonRule.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "Services/LocalPersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Services {

std::string_view MapManager::MapName(NonConsumableItemID mapID) {
    switch (mapID) {
        case NonConsumableItemID::Map_Default: return "Map_Default";
        case NonConsumableItemID::Map_Viking: return "Map_Viking";
        case NonConsumableItemID::Map_Castle: return "Map_Castle";
        default: return {};
    }
}

void MapManager::Initialize() {
    // A rejected duplicate leaves here, before it reads sections or asks to survive scene loads.
    if (!General::ApplySingletonRule(_instance, this)) return;

    const LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    // With no store this is true, so the tutorial folder is not read.
    const bool tutorialCompleted = !store || store->IsTutorialCompleted();
    _tutorial.reset();
    if (!tutorialCompleted)
        _tutorial = InGameLevelGeneration::SectionDataLoader::LoadObstacleSectionFolder(
            InGameLevelGeneration::MapFolderSectionLists::TutorialFolder);

    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());

    _currentMapID = NonConsumableItemID::NotDefined;
    _mapLoaded = false;
    _obstacles.clear();
    _environment.clear();
}

void MapManager::LoadMap(NonConsumableItemID mapID) {
    const std::string_view name = MapName(mapID);
    // NotDefined and the character ids end here: Viking_Default logs 4, and the previous map stays
    // current.
    if (name.empty()) {
        Engine::Debug::LogError("Trying to load a map id that is not a map: " +
                                std::to_string(static_cast<int>(mapID)));
        return;
    }
    Engine::Debug::Log("Trying to load map: " + std::string(name));
    InGameLevelGeneration::MapFolderSectionLists lists(name, false);
    SetLoadedMap(mapID, lists.ObstacleSectionDatas(), lists.EnvironmentSectionDatas());
}

void MapManager::SetLoadedMap(NonConsumableItemID mapID, ObstacleList obstacles, EnvironmentList environment) {
    _currentMapID = mapID;
    // Set even when a list is empty: five obstacle sections and no environment section give
    // MapFailed() true and MapReady() false.
    _mapLoaded = true;
    _obstacles = std::move(obstacles);
    _environment = std::move(environment);
}

}  // namespace TulverminkRemaster::Services
