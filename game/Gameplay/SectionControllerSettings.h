#pragma once
#include <type_traits>

#include "General/DataAssetSingleton.h"
#include "engine/data/AssetReference.h"
#include "engine/data/SettingsReader.h"

namespace TulverminkRemaster::InGameLevelGeneration {
class ObstacleSectionData;
}

namespace TulverminkRemaster::Gameplay {

// Tuning of the section streaming, read from assets/settings/SectionControllerSettings.json.
// There are no defaults worth keeping: every value comes from the asset, and a missing one is 0.
class SectionControllerSettings : public General::DataAssetSingleton<SectionControllerSettings> {
public:
    static constexpr const char* TypeName = "SectionControllerSettings";

    // Builds and teardowns stop waiting for frames while the obstacle (environment) frontier is
    // fewer than this many cells ahead of the character's cell.
    int MinForceToSpawn() const { return _minForceToSpawn; }
    int MinForceToSpawnEnvironment() const { return _minForceToSpawnEnvironment; }
    // Cells of live obstacle sections a refill aims for.
    int TargetIndex() const { return _targetIndex; }
    // A refill runs only while the live obstacle sections cover at most this many cells.
    int WaitForDrop() const { return _waitForDrop; }
    // Cells between the end of the last live gateway section and the start of a new one.
    int GatewayIndexMinInterval() const { return _gatewayIndexMinInterval; }
    // The section laid at the start of every run, after the tutorial; null when the asset names
    // none or names a section that did not load (the load said which).
    const InGameLevelGeneration::ObstacleSectionData* EmptyObstacleStart() const { return _emptyObstacleStart; }
    const Engine::AssetReference& EmptyObstacleStartReference() const { return _emptyObstacleSectionm; }

    template <class V>
    void VisitMembers(V& v) {
        v("_minForceToSpawn", _minForceToSpawn);
        v("_minForceToSpawnEnvironment", _minForceToSpawnEnvironment);
        v("_targetIndex", _targetIndex);
        v("_waitForDrop", _waitForDrop);
        v("_gatewayIndexMinInterval", _gatewayIndexMinInterval);
        v("_emptyObstacleSectionm", _emptyObstacleSectionm);
        // The section is loaded with the settings, so a bad path is reported with this file.
        if constexpr (std::is_same_v<V, Engine::SettingsReader>) ResolveEmptyObstacleStart(v);
    }

private:
    void ResolveEmptyObstacleStart(Engine::SettingsReader& reader);

    int _minForceToSpawn = 0;
    int _minForceToSpawnEnvironment = 0;
    int _targetIndex = 0;
    int _waitForDrop = 0;
    int _gatewayIndexMinInterval = 0;
    Engine::AssetReference _emptyObstacleSectionm;
    const InGameLevelGeneration::ObstacleSectionData* _emptyObstacleStart = nullptr;
};

}  // namespace TulverminkRemaster::Gameplay
