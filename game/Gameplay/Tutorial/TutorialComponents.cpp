#include "Gameplay/Tutorial/TutorialComponents.h"

#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "UI/Panels/Tutorial/TutorialHintComponents.h"
#include "engine/content/ComponentFactory.h"

namespace TulverminkRemaster::Gameplay::Tutorial {

void RegisterTutorialComponents() {
    Engine::ComponentFactory::Register<WaitForInputTutorialObject>("WaitForInputTutorialObject");
    // The hints the steps copy into the scene.
    UI::RegisterTutorialHintComponents();
}

}  // namespace TulverminkRemaster::Gameplay::Tutorial
