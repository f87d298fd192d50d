#pragma once
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/ISectionListSource.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"
#include "Services/ObjectPooling/MoneyProvider.h"
#include "Services/ObjectPooling/ObjectProvider.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// The five pools of a run: obstacles (with power pick-ups), scenery items, repeating scenery items
// and road tiles, coins, and baked section visuals. A plain object made afresh for every run;
// Initialize registers each as its type's Instance, in that order.
struct TrackProviders {
    Services::ObjectProvider<Obstacle> Obstacles;
    Services::ObjectProvider<EnvironmentItem> EnvironmentItems;
    Services::ObjectProvider<InfiniteEnvironmentItem> InfiniteEnvironmentItems;
    Services::MoneyProvider Moneys;
    Services::ObjectProvider<OptimizedEnvironmentSectionVisuals> SectionVisuals;

    void Initialize();
};

// Builds the pool of every template a map's sections use, so that nothing is made while the track
// streams. The providers must be initialized. Templates shared by several sections get one pool.
class SectionPools {
public:
    SectionPools() = delete;

    // Environment sections first: scenery items and then repeating items that are spawned as
    // objects, the road when it must spawn, the baked visuals. Then every obstacle section and
    // every tutorial section: all obstacle templates whatever their combined flag, coin
    // templates, tutorial obstacle templates and the baked visuals.
    static void CreateObjectPools(const ISectionListSource& lists);
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
