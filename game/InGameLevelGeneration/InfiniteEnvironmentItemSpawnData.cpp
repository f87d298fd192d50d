/*
 * Decides whether a repeating record needs real objects by reading the force flag from its
 * template's prototype, without spawning anything.
 */
#include "InGameLevelGeneration/InfiniteEnvironmentItemSpawnData.h"

#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "engine/content/Template.h"

namespace TulverminkRemaster::InGameLevelGeneration {

bool InfiniteEnvironmentItemSpawnData::ShouldBeSpawned() const {
    if (!VisualsCombined) return true;
    const InfiniteEnvironmentItem* prototype =
        TemplateReference ? TemplateReference->Prototype<InfiniteEnvironmentItem>() : nullptr;
    // A combined record with no template, or whose template yields no such prototype, is not
    // spawned.
    return prototype && prototype->ForceSpawnObject();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
