/*
 * Walks a map's section lists and asks the object provider of each element type to make a pool for
 * every template found. CreateObjectPools picks the records, Pool drops null templates, and
 * ProviderOf finds the provider through its static Instance, so TrackProviders::Initialize has to
 * run first.
 */
#include "InGameLevelGeneration/SectionPools.h"

#include <stdexcept>

#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"

namespace TulverminkRemaster::InGameLevelGeneration {

void TrackProviders::Initialize() {
    Obstacles.Initialize();
    EnvironmentItems.Initialize();
    InfiniteEnvironmentItems.Initialize();
    Moneys.Initialize();
    SectionVisuals.Initialize();
}

namespace {

// Looked up afresh for each template, so missing providers show up as a logic_error at the first
// non-null template; lists without templates pass without one.
template <class T>
Services::ObjectProvider<T>& ProviderOf() {
    Services::ObjectProvider<T>* provider = Services::ObjectProvider<T>::Instance();
    if (!provider)
        throw std::logic_error("The track's object providers must be initialized before their pools are made");
    return *provider;
}

// T alone picks the provider, so the caller must match it to the member the template came from. A
// null template is skipped before the provider is looked up.
template <class T>
void Pool(const Engine::Template* tmpl) {
    if (tmpl) ProviderOf<T>().CreateObjectPool(*tmpl);
}

void PoolsOf(const ObstacleSectionData& section) {
    for (const ObstacleSpawnData& record : section.Obstacles()) Pool<Obstacle>(record.TemplateReference);
    for (const MoneySpawnData& record : section.Moneys()) Pool<Money>(record.TemplateReference);
    for (const ObstacleSpawnData& record : section.TutorialObstacles()) Pool<Obstacle>(record.TemplateReference);
    Pool<OptimizedEnvironmentSectionVisuals>(section.BakedSectionVisualsTemplate());
}

}  // namespace

void SectionPools::CreateObjectPools(const ISectionListSource& lists) {
    for (const EnvironmentSectionData* section : lists.EnvironmentSectionDatas()) {
        for (const EnvironmentItemSpawnData& record : section->EnvironmentItems())
            if (record.ShouldBeSpawned()) Pool<EnvironmentItem>(record.TemplateReference);
        for (const InfiniteEnvironmentItemSpawnData& record : section->InfiniteItems())
            if (record.ShouldBeSpawned()) Pool<InfiniteEnvironmentItem>(record.TemplateReference);
        if (section->ShouldRoadObjectSpawn()) Pool<InfiniteEnvironmentItem>(section->Road());
        Pool<OptimizedEnvironmentSectionVisuals>(section->BakedSectionVisualsTemplate());
    }
    for (const ObstacleSectionData* section : lists.ObstacleSectionDatas()) PoolsOf(*section);
    // The tutorial list comes as a pointer, and null means there are no tutorial sections to pool.
    if (const auto* tutorial = lists.TutorialObstacleSectionDatas())
        for (const ObstacleSectionData* section : *tutorial) PoolsOf(*section);
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
