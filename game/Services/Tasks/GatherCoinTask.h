/*
 * Advances a mission by one per coin event, using a subscription that the base class renews at
 * each run start.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "Gameplay/Character/CharacterEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the coins collected in runs.
class GatherCoinTask final : public DirectDescriptionTask {
public:
    GatherCoinTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : DirectDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // The event carries no amount, so every raise is worth exactly one, and each is stored.
        CountEachRunOn(Gameplay::Character::CharacterEvents::CoinCollected);
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
