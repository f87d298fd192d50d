/*
 * Advances a mission by one per jump event, using a subscription that the base class renews at
 * each run start.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "Gameplay/Character/CharacterEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the character's jumps.
class JumpTask final : public TimesDescriptionTask {
public:
    JumpTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : TimesDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // Only the renewing handler is attached here; jumps count from the next GameStarted on.
        CountEachRunOn(Gameplay::Character::CharacterEvents::CharacterJumped);
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
