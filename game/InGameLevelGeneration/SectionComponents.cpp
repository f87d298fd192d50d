/*
 * Registers two section component types with the component factory under their class names; it has
 * to run before the factory is asked for either name.
 */
#include "InGameLevelGeneration/MeshRendererAndFilter.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "engine/content/ComponentFactory.h"

namespace TulverminkRemaster::InGameLevelGeneration {

void RegisterSectionComponents() {
    Engine::ComponentFactory::Register<OptimizedEnvironmentSectionVisuals>("OptimizedEnvironmentSectionVisuals");
    Engine::ComponentFactory::Register<MeshRendererAndFilter>("MeshRendererAndFilter");
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
