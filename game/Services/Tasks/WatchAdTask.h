/*
 * Hooks a mission to the AdWatched event, so that each raise calls Count(1).
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "GameEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the rewarded advertisements watched.
class WatchAdTask final : public TimesDescriptionTask {
public:
    // Progress precedes target here, both plain ints, the reverse of TaskManager::CreateTask's
    // order.
    WatchAdTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : TimesDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        Listen(GameEvents::AdWatched, [this] { Count(1); });
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
