/*
 * Tracks the download of the listed maps and holds the section lists of one chosen map. A download
 * round, started by Initialize or TryDownloadMaps, has to come before LoadMap, which throws for an
 * id without a download record and loads once both parts are downloaded. Built-in parts finish
 * inside the call; remote parts finish in completion handlers, while Update copies the progress of
 * running downloads. Handlers share ownership of their record, so a new round or another map can
 * drop the listing without leaving them a dangling target. The lists are complete once MapReady is
 * true.
 */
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
// The list accessors return references, so the empty answer needs an object that outlives the
// call.
const MapManager::ObstacleList kNoObstacles;
const MapManager::EnvironmentList kNoEnvironment;

// Name for logs and errors: an id MapName does not know is shown as its number.
std::string Name(NonConsumableItemID mapID) {
    const std::string_view name = MapManager::MapName(mapID);
    return name.empty() ? std::to_string(static_cast<int>(mapID)) : std::string(name);
}

// Missing settings are logged and give an empty list, but a map listed twice still throws
// DuplicateMapError to the caller.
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
    // A built-in label reports 0 bytes, so it is marked downloaded here without a download
    // request.
    if (bytes <= 0) {
        downloaded = true;
        return;
    }
    // The download call blocks, so the flag is up just for its duration and is down again before
    // the outcome is stored.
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
    // A refused duplicate leaves before it touches the tutorial, the lists or the downloads.
    if (RegisterInstance(this) == Engine::Registration::Refused) return;
    MapContent::RegisterParsers();

    const LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    // Without a store the tutorial counts as completed, so its sections are not loaded.
    const bool tutorialCompleted = !store || store->IsTutorialCompleted();
    // Reset first, so a failed load below leaves no sections from an earlier Initialize.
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
    // An earlier round's operations go on and update only their own, unlisted records.
    _running.clear();
    MapSettings::Dictionary maps;
    // A duplicate id is caught here, so it ends the round with an empty download list and LoadMap
    // then throws std::out_of_range for each id.
    try {
        maps = Maps();
    } catch (const DuplicateMapError& e) {
        Engine::Debug::LogError(e.what());
        return;
    }
    for (const auto& [mapID, labels] : maps) {
        auto state = std::make_shared<DownloadingMapContent>();
        // Listed before its download starts; the list and the handlers share this one record, so
        // results written later show up through Downloading.
        _downloading.emplace_back(mapID, state);
        DownloadMap(state, labels);
    }
}

void MapManager::DownloadMap(const std::shared_ptr<DownloadingMapContent>& state, const LabelDataContent& labels) {
    DownloadingMapContent& s = *state;
    // A local map is marked complete without its labels being looked up; a wrong label shows up
    // first in LoadMap.
    if (labels.IsLocal) {
        s.ObstacleDownloaded = true;
        s.EnvironmentDownloaded = true;
        return;
    }
    // Copied because the lambda may run from a completion handler, after the caller's settings
    // list, which labels points into, is gone.
    const std::string environment = labels.EnvironmentLabel;
    // The environment part starts once the obstacle part's size is known and its download, if
    // any, has started, whatever that part's outcome.
    auto startEnvironment = [this, state, environment] {
        DownloadingMapContent& s = *state;
        if (MapContent::IsRemote(environment))
            StartRemotePart(state, environment, false, {});
        else
            DownloadPart(environment, s.EnvironmentDownloaded, s.EnvironmentDownloading, s.EnvironmentDownloadFailed);
    };
    if (MapContent::IsRemote(labels.ObstaclesLabel)) {
        // The environment part is passed on as the next step and runs from the size handler; in
        // the built-in case below it is called directly.
        StartRemotePart(state, labels.ObstaclesLabel, true, std::move(startEnvironment));
        return;
    }
    DownloadPart(labels.ObstaclesLabel, s.ObstacleDownloaded, s.ObstacleDownloading, s.ObstacleDownloadFailed);
    startEnvironment();
}

void MapManager::StartRemotePart(const std::shared_ptr<DownloadingMapContent>& state, const std::string& label,
                                 bool obstacle, std::function<void()> next) {
    // Picks one part's fields as references, so writing f.failed changes the shared record itself.
    // It captures nothing, which lets the handlers below keep their own copy.
    const auto fields = [](DownloadingMapContent& s, bool obs) {
        struct Fields {
            bool& downloaded;
            bool& downloading;
            bool& failed;
            float& percent;
        };
        return obs ? Fields{s.ObstacleDownloaded, s.ObstacleDownloading, s.ObstacleDownloadFailed, s.ObstaclePercent}
                   : Fields{s.EnvironmentDownloaded, s.EnvironmentDownloading, s.EnvironmentDownloadFailed,
                            s.EnvironmentPercent};
    };
    if (!Engine::ContentPacks::IsConfigured()) {
        // Only programs that never start the game (tools, some tests) leave it unconfigured.
        Engine::Debug::Log("The content system is not configured, so " + label + " is not downloaded");
        fields(*state, obstacle).failed = true;
        // The next step runs on this failure too, otherwise the environment part would stay
        // neither downloaded nor failed.
        if (next) next();
        return;
    }
    auto size = Engine::ContentPacks::GetDownloadSizeAsync(label);
    size->AddCompleted(
        [this, state, label, obstacle, next, fields](const Engine::ContentOperation& op) {
            auto f = fields(*state, obstacle);
            // Three outcomes: a failed query fails the part, 0 bytes left means it is already
            // downloaded, and anything above 0 starts a download.
            if (op.Status() != Engine::ContentStatus::Succeeded) {
                Engine::Debug::LogError(op.Error());
                f.failed = true;
            } else if (op.DownloadSize() <= 0) {
                f.downloaded = true;
            } else {
                f.downloading = true;
                auto download = Engine::ContentPacks::DownloadDependenciesAsync(label);
                // Listed so that Update can copy its progress; the outcome itself comes through
                // the handler below.
                _running.push_back({state, obstacle, download});
                // Captures the record but not this, so finishing a download does not touch the
                // manager.
                download->AddCompleted([state, obstacle, fields](const Engine::ContentOperation& d) {
                    auto g = fields(*state, obstacle);
                    g.downloading = false;
                    // Update drops a finished operation without reading it, so the final fraction
                    // is stored here.
                    g.percent = d.PercentComplete();
                    if (d.Status() == Engine::ContentStatus::Succeeded) {
                        g.downloaded = true;
                    } else {
                        Engine::Debug::LogError(d.Error());
                        g.failed = true;
                    }
                });
            }
            // Runs after the size answer, not after the download, so both parts may download at
            // the same time.
            if (next) next();
        },
        this);
}

void MapManager::Update() {
    // The index moves on only when nothing was erased: if entry 1 of 3 is done, entry 2 slides
    // into place 1 and is looked at next.
    for (std::size_t i = 0; i < _running.size();) {
        RunningDownload& r = _running[i];
        if (r.op->IsDone()) {
            _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        (r.obstacle ? r.state->ObstaclePercent : r.state->EnvironmentPercent) = r.op->PercentComplete();
        ++i;
    }
}

// The pointer is to a record owned by the current round; TryDownloadMaps replaces the listing, so
// look it up again rather than keep it.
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
    // Failure is tested first: with one part failed and the other still downloading, the map is
    // reported as failed.
    if (download->DownloadFailed()) {
        Engine::Debug::Log("Map failed to download: " + name);
        return;
    }
    if (!download->Downloaded() && download->Downloading()) {
        Engine::Debug::Log("Map is downloading: " + name);
        return;
    }
    // Reached while a remote size query is still unanswered, since no flag is set until then.
    if (!download->Downloaded()) {
        Engine::Debug::Log("Map is not downloaded and not downloading" + name);
        return;
    }
    // An entry that failed in one part and has nothing loading passes both checks, so asking for
    // the same map again retries it.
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
    // One map is held: the earlier entry goes (its records stay loaded for the process), its
    // obstacle load released first, then its environment load.
    for (auto& [id, old] : _loading) {
        // Set before the releases, so a load that then ends in failure does not log an error for a
        // map nobody holds any more.
        old->Released = true;
        Engine::ContentPacks::Release(old->ObsOp);
        Engine::ContentPacks::Release(old->EnvOp);
    }
    _loading.clear();
    LabelDataContent labels;
    for (const auto& [id, l] : Maps())
        if (id == mapID) labels = l;
    auto entry = std::make_shared<LoadingMapContent>();
    // Both flags go up before either part starts, so MapLoading stays true until the last part has
    // finished.
    entry->ObsLoading = true;
    entry->EnvLoading = true;
    _currentMapID = mapID;
    _loading.emplace_back(mapID, entry);

    std::string error;
    if (MapContent::IsRemote(labels.ObstaclesLabel)) {
        entry->ObsOp = Engine::ContentPacks::LoadAssetsAsync<InGameLevelGeneration::ObstacleSectionData>(labels.ObstaclesLabel);
        // The handler holds its own entry, which outlives a later map's load.
        entry->ObsOp->AddCompleted([entry](const Engine::ContentOperation& op) {
            entry->ObsLoading = false;
            if (op.Status() == Engine::ContentStatus::Succeeded) {
                entry->ObstacleSectionDatas =
                    Engine::ContentPacks::Assets<InGameLevelGeneration::ObstacleSectionData>(op);
                entry->ObsLoaded = true;
            } else {
                if (!entry->Released) Engine::Debug::LogError(op.Error());
                entry->ObsFailed = true;
            }
        });
    } else {
        // A built-in part is settled before LoadMap returns. With both parts built in, MapLoading
        // is already false for the caller, and MapReady or MapFailed is true.
        entry->ObsLoading = false;
        if (MapContent::LoadObstacles(labels.ObstaclesLabel, entry->ObstacleSectionDatas, error)) {
            entry->ObsLoaded = true;
        } else {
            Engine::Debug::LogError(error);
            entry->ObsFailed = true;
        }
    }
    if (MapContent::IsRemote(labels.EnvironmentLabel)) {
        entry->EnvOp =
            Engine::ContentPacks::LoadAssetsAsync<InGameLevelGeneration::EnvironmentSectionData>(labels.EnvironmentLabel);
        entry->EnvOp->AddCompleted([entry](const Engine::ContentOperation& op) {
            entry->EnvLoading = false;
            if (op.Status() == Engine::ContentStatus::Succeeded) {
                entry->EnvironmentSectionDatas =
                    Engine::ContentPacks::Assets<InGameLevelGeneration::EnvironmentSectionData>(op);
                entry->EnvLoaded = true;
            } else {
                // A failure after release still marks the entry, but quietly.
                if (!entry->Released) Engine::Debug::LogError(op.Error());
                entry->EnvFailed = true;
            }
        });
    } else {
        entry->EnvLoading = false;
        if (MapContent::LoadEnvironment(labels.EnvironmentLabel, entry->EnvironmentSectionDatas, error)) {
            entry->EnvLoaded = true;
        } else {
            Engine::Debug::LogError(error);
            entry->EnvFailed = true;
        }
    }
}

// Null until a map is requested, as Initialize empties the list; the state queries below then all
// answer false.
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
    // One failed part is enough, so this can be true together with MapLoading: obstacles failed,
    // environment still on its way.
    return c && (c->EnvFailed || c->ObsFailed);
}

bool MapManager::MapLoading() const {
    const LoadingMapContent* c = Current();
    return c && (c->EnvLoading || c->ObsLoading);
}

// The reference points into the current entry, so do not keep it across a LoadMap or SetLoadedMap
// call. While a remote load runs the list is empty.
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
    // Neither the download records nor MapSettings are consulted, so the id need not be listed
    // there.
    _loading.emplace_back(mapID, entry);
    _currentMapID = mapID;
}

}  // namespace TulverminkRemaster::Services
