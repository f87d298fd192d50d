#include "Services/Map/MapManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "General/SingletonRule.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Services {

namespace {
const MapManager::ObstacleList kNoObstacles;
const MapManager::EnvironmentList kNoEnvironment;

std::string Name(NonConsumableItemID mapID) {
    const std::string_view name = MapManager::MapName(mapID);
    return name.empty() ? std::to_string(static_cast<int>(mapID)) : std::string(name);
}

MapSettings::Dictionary Maps() {
    const MapSettings* settings = MapSettings::TryInstance();
    if (!settings) {
        Engine::Debug::LogError("MapManager: MapSettings is not registered, there are no maps");
        return {};
    }
    return settings->MapAndLabelDictionary();
}

// One part's download: the size query, then the download when anything is left to fetch.
void DownloadPart(const std::string& label, bool& downloaded, bool& downloading, bool& failed) {
    std::int64_t bytes = 0;
    std::string error;
    if (!MapContent::GetDownloadSize(label, bytes, error)) {
        Engine::Debug::LogError(error);
        failed = true;
        return;
    }
    if (bytes <= 0) {
        downloaded = true;
        return;
    }
    downloading = true;
    const bool ok = MapContent::DownloadDependencies(label, error);
    downloading = false;
    if (ok) {
        downloaded = true;
    } else {
        Engine::Debug::LogError(error);
        failed = true;
    }
}
}  // namespace

std::string_view MapManager::MapName(NonConsumableItemID mapID) {
    switch (mapID) {
        case NonConsumableItemID::Map_Default: return "Map_Default";
        case NonConsumableItemID::Map_Viking: return "Map_Viking";
        case NonConsumableItemID::Map_Castle: return "Map_Castle";
        default: return {};
    }
}

void MapManager::Initialize() {
    if (!General::ApplySingletonRule(_instance, this)) return;

    const LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    const bool tutorialCompleted = !store || store->IsTutorialCompleted();
    _tutorial.reset();
    if (!tutorialCompleted) {
        ObstacleList tutorial;
        std::string error;
        // Guarded on its own: without the tutorial's sections the maps still download and load.
        if (MapContent::LoadObstacles(TutorialObstaclesLabel, tutorial, error))
            _tutorial = std::move(tutorial);
        else
            Engine::Debug::LogError("Tutorial sections could not be loaded: " + error);
    }

    if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());

    _currentMapID = NonConsumableItemID::NotDefined;
    _loading.clear();
    TryDownloadMaps();
}

void MapManager::TryDownloadMaps() {
    _downloading.clear();
    MapSettings::Dictionary maps;
    try {
        maps = Maps();
    } catch (const DuplicateMapError& e) {
        Engine::Debug::LogError(e.what());
        return;
    }
    for (const auto& [mapID, labels] : maps) {
        auto state = std::make_shared<DownloadingMapContent>();
        _downloading.emplace_back(mapID, state);
        DownloadMap(state, labels);
    }
}

void MapManager::DownloadMap(const std::shared_ptr<DownloadingMapContent>& state, const LabelDataContent& labels) {
    DownloadingMapContent& s = *state;
    if (labels.IsLocal) {
        s.ObstacleDownloaded = true;
        s.EnvironmentDownloaded = true;
        return;
    }
    DownloadPart(labels.ObstaclesLabel, s.ObstacleDownloaded, s.ObstacleDownloading, s.ObstacleDownloadFailed);
    DownloadPart(labels.EnvironmentLabel, s.EnvironmentDownloaded, s.EnvironmentDownloading,
                 s.EnvironmentDownloadFailed);
}

const DownloadingMapContent* MapManager::Downloading(NonConsumableItemID mapID) const {
    for (const auto& [id, state] : _downloading)
        if (id == mapID) return state.get();
    return nullptr;
}

void MapManager::LoadMap(NonConsumableItemID mapID) {
    const std::string name = Name(mapID);
    Engine::Debug::Log("Trying to load map: " + name);
    const DownloadingMapContent* download = Downloading(mapID);
    if (!download) throw std::out_of_range("MapSettings has no map " + name);
    if (download->DownloadFailed()) {
        Engine::Debug::Log("Map failed to download: " + name);
        return;
    }
    if (!download->Downloaded() && download->Downloading()) {
        Engine::Debug::Log("Map is downloading: " + name);
        return;
    }
    if (!download->Downloaded()) {
        Engine::Debug::Log("Map is not downloaded and not downloading" + name);
        return;
    }
    for (const auto& [id, entry] : _loading) {
        if (id != mapID) continue;
        if (entry->ObsLoaded && entry->EnvLoaded) {
            Engine::Debug::Log("Map is already loaded");
            return;
        }
        if (entry->ObsLoading || entry->EnvLoading) {
            Engine::Debug::Log("Map is already loading");
            return;
        }
    }
    // One map is held: the earlier entry goes (its records stay loaded for the process).
    _loading.clear();
    LabelDataContent labels;
    for (const auto& [id, l] : Maps())
        if (id == mapID) labels = l;
    auto entry = std::make_shared<LoadingMapContent>();
    entry->ObsLoading = true;
    entry->EnvLoading = true;
    _currentMapID = mapID;
    _loading.emplace_back(mapID, entry);

    std::string error;
    entry->ObsLoading = false;
    if (MapContent::LoadObstacles(labels.ObstaclesLabel, entry->ObstacleSectionDatas, error)) {
        entry->ObsLoaded = true;
    } else {
        Engine::Debug::LogError(error);
        entry->ObsFailed = true;
    }
    entry->EnvLoading = false;
    if (MapContent::LoadEnvironment(labels.EnvironmentLabel, entry->EnvironmentSectionDatas, error)) {
        entry->EnvLoaded = true;
    } else {
        Engine::Debug::LogError(error);
        entry->EnvFailed = true;
    }
}

const LoadingMapContent* MapManager::Current() const {
    for (const auto& [id, entry] : _loading)
        if (id == _currentMapID) return entry.get();
    return nullptr;
}

bool MapManager::MapReady() const {
    const LoadingMapContent* c = Current();
    return c && c->EnvLoaded && c->ObsLoaded;
}

bool MapManager::MapFailed() const {
    const LoadingMapContent* c = Current();
    return c && (c->EnvFailed || c->ObsFailed);
}

bool MapManager::MapLoading() const {
    const LoadingMapContent* c = Current();
    return c && (c->EnvLoading || c->ObsLoading);
}

const MapManager::ObstacleList& MapManager::ObstacleSectionDatas() const {
    const LoadingMapContent* c = Current();
    return c ? c->ObstacleSectionDatas : kNoObstacles;
}

const MapManager::EnvironmentList& MapManager::EnvironmentSectionDatas() const {
    const LoadingMapContent* c = Current();
    return c ? c->EnvironmentSectionDatas : kNoEnvironment;
}

void MapManager::SetLoadedMap(NonConsumableItemID mapID, ObstacleList obstacles, EnvironmentList environment) {
    auto entry = std::make_shared<LoadingMapContent>();
    entry->ObstacleSectionDatas = std::move(obstacles);
    entry->EnvironmentSectionDatas = std::move(environment);
    // A map without sections counts as failed, as a load that found none would.
    entry->ObsLoaded = !entry->ObstacleSectionDatas.empty();
    entry->ObsFailed = !entry->ObsLoaded;
    entry->EnvLoaded = !entry->EnvironmentSectionDatas.empty();
    entry->EnvFailed = !entry->EnvLoaded;
    _loading.clear();
    _loading.emplace_back(mapID, entry);
    _currentMapID = mapID;
}

}  // namespace TulverminkRemaster::Services
