/*
 * Binds the shared score mission to the crouch event as its forbidden move; all the run logic
 * lives in the base class.
 */
#pragma once
#include "Services/Tasks/ScoreWithoutTask.h"
#include "Gameplay/Character/CharacterEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// A score reached in one run without a crouch.
class ScoreWithoutCrouching final : public ScoreWithoutTask {
public:
    // The base keeps a reference to this event, so the event must outlive the mission.
    ScoreWithoutCrouching(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : ScoreWithoutTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount,
                           Gameplay::Character::CharacterEvents::CharacterCrouched) {}
};

}  // namespace TulverminkRemaster::Services::Tasks
