#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "InGameLevelGeneration/ISectionListSource.h"
#include "Services/Map/MapSettings.h"
#include "Services/Player/Data/NonConsumableItemID.h"
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/content/ContentPacks.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::Services {

// Download state of one map's two parts.
struct DownloadingMapContent {
    bool EnvironmentDownloaded = false;
    bool ObstacleDownloaded = false;
    bool EnvironmentDownloading = false;
    bool ObstacleDownloading = false;
    bool EnvironmentDownloadFailed = false;
    bool ObstacleDownloadFailed = false;
    float EnvironmentPercent = 0.0f;
    float ObstaclePercent = 0.0f;

    bool Downloading() const { return EnvironmentDownloading || ObstacleDownloading; }
    bool DownloadFailed() const { return EnvironmentDownloadFailed || ObstacleDownloadFailed; }
    bool Downloaded() const { return ObstacleDownloaded && EnvironmentDownloaded; }
    // A part that is downloading counts its completed fraction, any other part 1.
    float GetProgress() const {
        return ((EnvironmentDownloading ? EnvironmentPercent : 1.0f) + (ObstacleDownloading ? ObstaclePercent : 1.0f)) *
               0.5f;
    }
};

// Load state of the held map.
struct LoadingMapContent {
    bool EnvLoading = false;
    bool ObsLoading = false;
    bool EnvLoaded = false;
    bool ObsLoaded = false;
    bool EnvFailed = false;
    bool ObsFailed = false;
    std::vector<const InGameLevelGeneration::EnvironmentSectionData*> EnvironmentSectionDatas;
    std::vector<const InGameLevelGeneration::ObstacleSectionData*> ObstacleSectionDatas;
    // Remote parts' loads; released when another map is loaded.
    Engine::ContentHandle ObsOp;
    Engine::ContentHandle EnvOp;
    bool Released = false;
};

// The maps: every map's download is started at start-up (a local map is downloaded at once), its
// state and progress are kept for the go button, and one map's two section lists are held for
// the run, loaded on request by their content labels (MapSettings) and dropped when another map
// is loaded. It also holds the tutorial's obstacle sections while the tutorial is due. State
// records are shared, so an operation that outlives its listing writes to its own record.
// A persistent service.
class MapManager : public Engine::Component, public InGameLevelGeneration::ISectionListSource,
                   public Engine::InstanceSlot<MapManager, General::SingleObjectRule> {
public:
    using ObstacleList = std::vector<const InGameLevelGeneration::ObstacleSectionData*>;
    using EnvironmentList = std::vector<const InGameLevelGeneration::EnvironmentSectionData*>;
    using DownloadList = std::vector<std::pair<NonConsumableItemID, std::shared_ptr<DownloadingMapContent>>>;

    static constexpr const char* TutorialObstaclesLabel = "Tutorial_Obstacles";

    // Single-object rule; the tutorial's sections while the stored tutorial is due (a failed load
    // is logged and leaves them absent, so the maps still load); an empty load list; then every
    // map's download. The object survives scene loads.
    void Initialize();
    // Starts every map's download afresh, each with a new state record.
    void TryDownloadMaps();

    // Requests the map's two lists, in this order of checks: download failed, downloading, not
    // downloaded, already loaded or loading; a refusal leaves the current map as it was. Raises
    // std::out_of_range for an id missing from MapSettings.
    void LoadMap(NonConsumableItemID mapID);

    // NotDefined until a map has been requested.
    NonConsumableItemID CurrentMapID() const { return _currentMapID; }
    bool HasCurrentLoad() const { return Current() != nullptr; }
    bool MapReady() const;
    bool MapFailed() const;
    // One of the current map's parts is still loading.
    bool MapLoading() const;

    const ObstacleList& ObstacleSectionDatas() const override;
    const EnvironmentList& EnvironmentSectionDatas() const override;
    // Null when the tutorial's sections were not read.
    const ObstacleList* TutorialObstacleSectionDatas() const override { return _tutorial ? &*_tutorial : nullptr; }

    const DownloadList& DownloadingMapContents() const { return _downloading; }
    // The map's download record; null for a map MapSettings does not list.
    const DownloadingMapContent* Downloading(NonConsumableItemID mapID) const;

    // Lists given in code, as if loaded: a small test map, or a tutorial of its own.
    void SetLoadedMap(NonConsumableItemID mapID, ObstacleList obstacles, EnvironmentList environment);
    void SetTutorialObstacleSectionDatas(std::optional<ObstacleList> tutorial) { _tutorial = std::move(tutorial); }

    // Copies each running download's progress into its record, once a frame.
    void Update() override;

    // The map's name ("Map_Default"); empty for an id that is not a map.
    static std::string_view MapName(NonConsumableItemID mapID);

private:
    struct RunningDownload {
        std::shared_ptr<DownloadingMapContent> state;
        bool obstacle = false;
        Engine::ContentHandle op;
    };
    void StartRemotePart(const std::shared_ptr<DownloadingMapContent>& state, const std::string& label, bool obstacle,
                         std::function<void()> next);
    void DownloadMap(const std::shared_ptr<DownloadingMapContent>& state, const LabelDataContent& labels);
    const LoadingMapContent* Current() const;

    NonConsumableItemID _currentMapID = NonConsumableItemID::NotDefined;
    DownloadList _downloading;
    std::vector<std::pair<NonConsumableItemID, std::shared_ptr<LoadingMapContent>>> _loading;
    std::optional<ObstacleList> _tutorial;
    std::vector<RunningDownload> _running;
};

}  // namespace TulverminkRemaster::Services
