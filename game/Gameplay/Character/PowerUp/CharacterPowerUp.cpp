/*
 * Hands a power's timed steps to the timer manager and takes them back, with an answer for the
 * case that there is no manager.
 */
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"

#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Gameplay::Character {

Services::PausableTimer CharacterPowerUp::AddTimer(std::function<void()> action, float duration) {
    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance())
        return timers->AddNewTimer(std::move(action), duration, this);
    Engine::Debug::LogError("CharacterPowerUp: there is no timer manager; the power's timed step runs at once");
    // The action finishes before the caller gets its empty handle, so callers must set their state
    // before AddTimer.
    if (action) action();
    return {};
}

void CharacterPowerUp::RemoveTimer(Services::PausableTimer& timer) {
    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance()) timers->RemoveTimer(timer);
    timer = {};
}

}  // namespace TulverminkRemaster::Gameplay::Character
