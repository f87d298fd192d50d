/*
 * Resolves the authored reference to the start section into a loaded section pointer while the
 * settings are read.
 */
#include "Gameplay/SectionControllerSettings.h"

#include <string>

#include "InGameLevelGeneration/SectionDataLoader.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Gameplay {

void SectionControllerSettings::ResolveEmptyObstacleStart(Engine::SettingsReader& reader) {
    // Cleared first, so an empty reference or a failed load leaves null rather than a section from
    // an earlier read.
    _emptyObstacleStart = nullptr;
    if (_emptyObstacleSectionm.IsEmpty()) return;
    _emptyObstacleStart = InGameLevelGeneration::SectionDataLoader::LoadObstacleSection(_emptyObstacleSectionm.path);
    // Logged without failing the settings: streaming can run without the start section.
    if (!_emptyObstacleStart)
        Engine::Debug::LogError(
            reader.SourceName() +
            ": member _emptyObstacleSectionm names a section that did not load: " + _emptyObstacleSectionm.path);
}

}  // namespace TulverminkRemaster::Gameplay
