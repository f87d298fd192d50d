/*
 * Groups a section's obstacle records by category and tells whether the section holds a gateway.
 */
#include "InGameLevelGeneration/ObstacleSectionData.h"

#include "InGameLevelGeneration/Obstacle.h"

namespace TulverminkRemaster::InGameLevelGeneration {

std::map<ObstacleType, std::vector<ObstacleSpawnData>> ObstacleSectionData::CategoryObstacles() const {
    return {{ObstacleType::Obstacle, _obstacles}, {ObstacleType::Tutorial, _tutorialObstacles}};
}

bool ObstacleSectionData::IsGatewaySection() const {
    for (const ObstacleSpawnData& record : _obstacles) {
        // The flag is read from the template's prototype, so no obstacle has to be spawned; a
        // record without a template or prototype is passed over.
        const Obstacle* obstacle = record.TemplateReference ? record.TemplateReference->Prototype<Obstacle>() : nullptr;
        if (obstacle && obstacle->IsGateway()) return true;
    }
    return false;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
