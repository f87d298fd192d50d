/*
 * Registers the two tutorial hint components with the component factory, each under a string equal
 * to its class name.
 */
#include "UI/Panels/Tutorial/TutorialHintComponents.h"

#include "UI/Panels/Tutorial/DoubleTapToUsePowerTutorial.h"
#include "UI/Panels/Tutorial/InGameMoveHandTutorialPanel.h"
#include "engine/content/ComponentFactory.h"

namespace TulverminkRemaster::UI {

void RegisterTutorialHintComponents() {
    // The string is the lookup key, so renaming the class alone leaves it unchanged.
    Engine::ComponentFactory::Register<InGameMoveHandTutorialPanel>("InGameMoveHandTutorialPanel");
    Engine::ComponentFactory::Register<DoubleTapToUsePowerTutorial>("DoubleTapToUsePowerTutorial");
}

}  // namespace TulverminkRemaster::UI
