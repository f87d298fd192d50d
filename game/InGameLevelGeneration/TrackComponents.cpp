/*
 * Ties the component names used in element templates to the C++ types that the engine's factory
 * makes for them. RegisterTrackComponents runs the four track families and then the tutorial
 * components; each family can also be registered alone through its own function.
 */
#include "InGameLevelGeneration/TrackComponents.h"

#include "Gameplay/Tutorial/TutorialComponents.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/EnvironmentItemPointer.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemPointer.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyPointer.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/ObstaclePointer.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "engine/content/ComponentFactory.h"

namespace TulverminkRemaster::InGameLevelGeneration {

void RegisterTrackComponents() {
    RegisterObstacleComponents();
    RegisterEnvironmentComponents();
    RegisterMoneyComponents();
    RegisterSectionComponents();
    // Tutorial steps sit on obstacle templates of the tutorial sections.
    Gameplay::Tutorial::RegisterTutorialComponents();
}

// The string is the key a template uses, separate from the class name: renaming the class leaves
// templates working, while changing the string breaks those that name it.
void RegisterObstacleComponents() {
    Engine::ComponentFactory::Register<Obstacle>("Obstacle");
    Engine::ComponentFactory::Register<PowerUp>("PowerUp");
    Engine::ComponentFactory::Register<ObstaclePointer>("ObstaclePointer");
}

// Items and their pointers are separate components with separate keys, so a new item type with a
// pointer needs two lines here.
void RegisterEnvironmentComponents() {
    Engine::ComponentFactory::Register<EnvironmentItem>("EnvironmentItem");
    Engine::ComponentFactory::Register<EnvironmentItemPointer>("EnvironmentItemPointer");
    Engine::ComponentFactory::Register<InfiniteEnvironmentItem>("InfiniteEnvironmentItem");
    Engine::ComponentFactory::Register<InfiniteEnvironmentItemPointer>("InfiniteEnvironmentItemPointer");
}

void RegisterMoneyComponents() {
    Engine::ComponentFactory::Register<Money>("Money");
    Engine::ComponentFactory::Register<MoneyPointer>("MoneyPointer");
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
