#pragma once
#include "engine/core/Component.h"

namespace TulverminkRemaster::Gameplay::Character {

// Base of the three character powers. The character manager chooses one by the selected
// character and fires it when the charge is full.
class CharacterPowerUp : public Engine::Component {
public:
    // Once per run, from the character manager's Initialize.
    virtual void Initialize() {}
    virtual void UsePowerUp() = 0;
    // Ends a running power at once (a death in flight). Nothing to end in the base.
    virtual void EndNow() {}
};

}  // namespace TulverminkRemaster::Gameplay::Character
