/*
 * Binds the shared score mission to the jump event as its forbidden move; all the run logic lives
 * in the base class.
 */
#pragma once
#include "Services/Tasks/ScoreWithoutTask.h"
#include "Gameplay/Character/CharacterEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// A score reached in one run without a jump.
class ScoreWithoutJumpingTask final : public ScoreWithoutTask {
public:
    // The base keeps a reference to this event, so the event must outlive the mission.
    ScoreWithoutJumpingTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : ScoreWithoutTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount,
                           Gameplay::Character::CharacterEvents::CharacterJumped) {}
};

}  // namespace TulverminkRemaster::Services::Tasks
