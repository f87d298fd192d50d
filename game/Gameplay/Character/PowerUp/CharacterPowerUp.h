#pragma once
#include <functional>

#include "Services/Timer/PausableTimer.h"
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

protected:
    // A pausable countdown bound to this power, so it dies with the character. Without a timer
    // manager the action runs at once (an error is logged): a power must never stay on for good.
    Services::PausableTimer AddTimer(std::function<void()> action, float duration);
    // The timer never fires; an empty or spent handle is left alone.
    static void RemoveTimer(Services::PausableTimer& timer);
};

}  // namespace TulverminkRemaster::Gameplay::Character
