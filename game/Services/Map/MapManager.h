#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "InGameLevelGeneration/ISectionListSource.h"
#include "Services/Player/Data/NonConsumableItemID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::Services {

// The maps as the run reads them, before downloadable content: every map's sections ship under
// assets/sections/<map>/ and are read at once by LoadMap, and the tutorial's sections come from
// the shared tutorial folder. It answers the current map's id and the section lists that streaming
// and the pools read. A persistent scene component, like the service that replaces it.
class MapManager : public Engine::Component, public InGameLevelGeneration::ISectionListSource {
public:
    using ObstacleList = std::vector<const InGameLevelGeneration::ObstacleSectionData*>;
    using EnvironmentList = std::vector<const InGameLevelGeneration::EnvironmentSectionData*>;

    static MapManager* Instance() { return _instance.Get(); }

    // Single-object rule (a second live manager logs the error and is destroyed). Reads the
    // tutorial's sections while the stored tutorial is not completed (a store that is not there
    // counts as completed) and forgets any loaded map. The object survives scene loads.
    void Initialize();

    // Reads the map's two lists and makes it current. An id that is not a map logs an error and
    // changes nothing. A map with no obstacle or no environment section counts as failed.
    void LoadMap(NonConsumableItemID mapID);

    // NotDefined until a map has been loaded.
    NonConsumableItemID CurrentMapID() const { return _currentMapID; }
    bool MapReady() const { return _mapLoaded && !MapFailed(); }
    bool MapFailed() const { return _mapLoaded && (_obstacles.empty() || _environment.empty()); }
    // Whether a map load entry exists (a map was asked for since Initialize), and whether one of
    // its parts is still loading; the waiting scene load asks these before MapReady.
    bool HasCurrentLoad() const { return _mapLoaded; }
    bool MapLoading() const { return false; }

    const ObstacleList& ObstacleSectionDatas() const override { return _obstacles; }
    const EnvironmentList& EnvironmentSectionDatas() const override { return _environment; }
    // Null when the tutorial's sections were not read.
    const ObstacleList* TutorialObstacleSectionDatas() const override { return _tutorial ? &*_tutorial : nullptr; }

    // Lists given in code, as if read: a small test map, or a tutorial of its own.
    void SetLoadedMap(NonConsumableItemID mapID, ObstacleList obstacles, EnvironmentList environment);
    void SetTutorialObstacleSectionDatas(std::optional<ObstacleList> tutorial) { _tutorial = std::move(tutorial); }

    // The folder name of a map id ("Map_Default"); empty for an id that is not a map.
    static std::string_view MapName(NonConsumableItemID mapID);

private:
    static inline Engine::Ref<MapManager> _instance;

    NonConsumableItemID _currentMapID = NonConsumableItemID::NotDefined;
    bool _mapLoaded = false;
    ObstacleList _obstacles;
    EnvironmentList _environment;
    std::optional<ObstacleList> _tutorial;
};

}  // namespace TulverminkRemaster::Services
