#pragma once
#include "engine/core/Event.h"

namespace TulverminkRemaster::Gameplay {

// What section streaming needs from the character: the event raised each time it enters a new
// grid cell, with that cell's index. The character manager implements it; tests script it.
class ICharacterGridStepSource {
public:
    virtual ~ICharacterGridStepSource() = default;
    virtual Engine::Event<int>& CharacterStepIntoNewGrid() = 0;
};

}  // namespace TulverminkRemaster::Gameplay
