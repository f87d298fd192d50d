/*
 * Decides from the record and its template's prototype whether an item is needed, without creating
 * a copy.
 */
#include "InGameLevelGeneration/EnvironmentItemSpawnData.h"

#include "InGameLevelGeneration/EnvironmentItem.h"
#include "engine/content/Template.h"

namespace TulverminkRemaster::InGameLevelGeneration {

bool EnvironmentItemSpawnData::ShouldBeSpawned() const {
    if (!VisualsCombined) return true;
    const EnvironmentItem* prototype = TemplateReference ? TemplateReference->Prototype<EnvironmentItem>() : nullptr;
    // With combined visuals, a missing template or prototype means no spawn.
    return prototype && prototype->ForceSpawnObject();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
