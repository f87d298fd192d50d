#pragma once
#include "Gameplay/Tutorial/WantedInput.h"
#include "engine/core/Component.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Gameplay::Tutorial {

// Sits on the root of a tutorial obstacle: when the character's trigger touches the obstacle, the
// game stops, the hint is shown and the step waits for its one move. This holds the authored step;
// the waiting itself comes with the tutorial input step.
class WaitForInputTutorialObject : public Engine::Component {
public:
    // The hint template copied into the scene while the step waits, as a path under the assets folder.
    const Engine::AssetReference& TutorialObject() const { return _tutorialObject; }
    WantedInput GetWantedInput() const { return _wantedInput; }
    // When false the input manager is paused again after the step, so the character runs on
    // without player control until the next step.
    bool EnableInputAfterTutorial() const { return _enableInputAFterTutorial; }

    // Authored members, as element templates store them.
    template <class V>
    void VisitFields(V& v) {
        v("_tutorialObject", _tutorialObject);
        v("_wantedInput", _wantedInput);
        v("_enableInputAFterTutorial", _enableInputAFterTutorial);
    }

private:
    Engine::AssetReference _tutorialObject;
    WantedInput _wantedInput = WantedInput::WantGoLeft;
    bool _enableInputAFterTutorial = false;
};

}  // namespace TulverminkRemaster::Gameplay::Tutorial
