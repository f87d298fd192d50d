#pragma once
#include "Gameplay/Character/CharacterInputData.h"
#include "Gameplay/Character/CharacterOutlets.h"

namespace TulverminkRemaster::Gameplay::Tutorial {
class WaitForInputTutorialObject;
}

namespace TulverminkRemaster::Services {

// What a tutorial step does once the character touches its obstacle: the whole game stops, the
// step's hint is copied into the scene and the step waits, one check per frame, for the one move
// it asks for. That move resumes the game and is carried out in the same frame. The collision
// detector reaches it through CharacterOutlets.
//
// The waiting routine runs on the step's own component, so it ends when the obstacle goes back to
// its pool or its scene goes; the hint goes with it.
class TutorialInputStep : public Gameplay::Character::ITutorialSteps {
public:
    // Pauses the run, shows the hint and starts waiting; the first check runs in this call, so a
    // swipe of this frame already counts. While a step waits, a second touch is left alone.
    void Activate(Gameplay::Tutorial::WaitForInputTutorialObject& step) override;

    // The wish of `data` that the step waits for.
    static bool CheckInput(const Gameplay::Tutorial::WaitForInputTutorialObject& step,
                           const Gameplay::Character::CharacterInputData& data);

    // This frame's wishes straight from the detectors and the keys, which keep running while the
    // game is paused.
    static Gameplay::Character::CharacterInputData ReadInput();
};

}  // namespace TulverminkRemaster::Services
