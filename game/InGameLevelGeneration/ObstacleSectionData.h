#pragma once
#include <map>
#include <vector>

#include "General/SectionData.h"
#include "InGameLevelGeneration/MoneySpawnData.h"
#include "InGameLevelGeneration/ObstacleSpawnData.h"
#include "InGameLevelGeneration/ObstacleType.h"
#include "engine/content/Template.h"

namespace TulverminkRemaster::InGameLevelGeneration {

class EnvironmentSectionData;

// An authored obstacle section: the obstacles and power pick-ups, the tutorial elements and the
// coin rows of a stretch of track, positioned relative to the section's origin. Read from its
// file by SectionDataLoader and kept for the whole process.
class ObstacleSectionData : public General::SectionData {
public:
    // Level-design only; a run never reads these three.
    bool HasSpecialEnvironment() const { return _hasSpecialEnvironment; }
    const EnvironmentSectionData* SpecialEnvironment() const { return _specialEnvironment; }
    const std::vector<int>& DivideIndex() const { return _divideIndex; }

    // Obstacles and power pick-ups; a PowerUp template makes a record a pick-up.
    const std::vector<ObstacleSpawnData>& Obstacles() const { return _obstacles; }
    // Laid after every record of Obstacles.
    const std::vector<ObstacleSpawnData>& TutorialObstacles() const { return _tutorialObstacles; }
    const std::vector<MoneySpawnData>& Moneys() const { return _moneys; }
    // The pre-baked visuals of the section, or null.
    const Engine::Template* BakedSectionVisualsTemplate() const { return bakedSectionVisualsTemplate; }

    // A new dictionary: Obstacle → the obstacle records, Tutorial → the tutorial records.
    std::map<ObstacleType, std::vector<ObstacleSpawnData>> CategoryObstacles() const;

    // A gateway section holds a gateway obstacle among its obstacle records (not its tutorial ones).
    bool IsGatewaySection() const;

private:
    friend class SectionDataLoader;

    bool _hasSpecialEnvironment = false;
    const EnvironmentSectionData* _specialEnvironment = nullptr;
    std::vector<ObstacleSpawnData> _obstacles;
    std::vector<ObstacleSpawnData> _tutorialObstacles;
    std::vector<MoneySpawnData> _moneys;
    const Engine::Template* bakedSectionVisualsTemplate = nullptr;
    std::vector<int> _divideIndex;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
