/*
 * Binds a string key to the tutorial's waiting component; renaming the class must leave the key as
 * templates store it.
 */
#include "Gameplay/Tutorial/TutorialComponents.h"

#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "engine/content/ComponentFactory.h"

namespace TulverminkRemaster::Gameplay::Tutorial {

void RegisterTutorialComponents() {
    Engine::ComponentFactory::Register<WaitForInputTutorialObject>("WaitForInputTutorialObject");
}

}  // namespace TulverminkRemaster::Gameplay::Tutorial
