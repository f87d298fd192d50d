#pragma once
#include "Gameplay/Character/CharacterInputData.h"
#include "General/PausableGameSystemSingleton.h"

namespace TulverminkRemaster::Gameplay::Character {

// Combines the swipe and double-tap pulses with the keys into a fresh record per call. While
// paused every wish is false, though the detectors keep detecting.
class CharacterInputManager : public General::PausableGameSystemSingleton<CharacterInputManager> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.Character.CharacterInputManager";

    CharacterInputData GetInputData() const;
};

}  // namespace TulverminkRemaster::Gameplay::Character
