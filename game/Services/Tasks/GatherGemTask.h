/*
 * Advances a mission by one per gem event, using a subscription that the base class renews at each
 * run start.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "Gameplay/Character/CharacterEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the gems collected in runs.
class GatherGemTask final : public DirectDescriptionTask {
public:
    GatherGemTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : DirectDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // The event carries no amount, so two gems need two raises to move progress by two.
        CountEachRunOn(Gameplay::Character::CharacterEvents::GemCollected);
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
