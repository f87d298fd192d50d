/*
 * Advances a mission by one per crouch event, using a subscription that the base class renews at
 * each run start.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "Gameplay/Character/CharacterEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the character's crouches.
class CrouchTask final : public TimesDescriptionTask {
public:
    CrouchTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : TimesDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // A mission created in mid-run counts nothing until the next GameStarted.
        CountEachRunOn(Gameplay::Character::CharacterEvents::CharacterCrouched);
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
