#pragma once
#include "Services/Tasks/TaskAbstract.h"

namespace TulverminkRemaster::Services::Tasks {

// A score to reach in one run without one move (a jump, or a crouch). Progress follows the run's
// score and is stored only on completion; the move fails the mission until the list is next
// loaded, since the failure lives in memory only.
class ScoreWithoutTask : public DirectDescriptionTask {
public:
    bool TaskFailed() const { return _taskFailed; }

protected:
    ScoreWithoutTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted,
                     int awardAmount, Engine::Event<>& forbiddenMove);

    bool _taskFailed = false;

private:
    void OnGameStarted();
    void OnScoreChanged(int score);
    void OnForbiddenMove();
    void OnGameEnded();

    Engine::Event<>& _forbiddenMove;
    int _moveSlot = 0;
    int _scoreSlot = 0;
    bool _scoreSubscribed = false;
};

}  // namespace TulverminkRemaster::Services::Tasks
