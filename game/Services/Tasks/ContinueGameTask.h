/*
 * Adds one to the mission's progress on every raise of the game-wide continue event, through the
 * base class's counting rule.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "GameEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the runs continued after a crash.
class ContinueGameTask final : public TimesDescriptionTask {
public:
    ContinueGameTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : TimesDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // One subscription made here lasts until the mission is freed; no run start renews it.
        Listen(GameEvents::GameContinuedAfterDead, [this] { Count(1); });
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
