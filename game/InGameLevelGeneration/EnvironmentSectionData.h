#pragma once
#include <vector>

#include "General/SectionData.h"
#include "InGameLevelGeneration/EnvironmentItemSpawnData.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemSpawnData.h"
#include "engine/content/Template.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// An authored environment section: single scenery items, repeating scenery tiles and the road,
// positioned relative to the section's origin. Read from its file by SectionDataLoader and kept
// for the whole process.
class EnvironmentSectionData : public General::SectionData {
public:
    // Repeating scenery: one copy of the template on every grid cell of the section.
    const std::vector<InfiniteEnvironmentItemSpawnData>& InfiniteItems() const { return _infiniteItems; }
    const std::vector<EnvironmentItemSpawnData>& EnvironmentItems() const { return _environmentItems; }
    // The road tile template; every loaded environment section has one.
    const Engine::Template* Road() const { return _road; }
    // The pre-baked visuals of the section, or null.
    const Engine::Template* BakedSectionVisualsTemplate() const { return bakedSectionVisualsTemplate; }
    // The road's visuals are baked into the section's visuals.
    bool RoadVisualsCombined() const { return roadVisualsCombined; }
    // Level-design only.
    const std::vector<int>& DivideIndex() const { return _divideIndex; }

    // Whether the road exists as objects: its visuals are not baked, or its template forces it.
    bool ShouldRoadObjectSpawn() const;

private:
    friend class SectionDataLoader;

    std::vector<InfiniteEnvironmentItemSpawnData> _infiniteItems;
    std::vector<EnvironmentItemSpawnData> _environmentItems;
    const Engine::Template* _road = nullptr;
    const Engine::Template* bakedSectionVisualsTemplate = nullptr;
    bool roadVisualsCombined = false;
    std::vector<int> _divideIndex;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
