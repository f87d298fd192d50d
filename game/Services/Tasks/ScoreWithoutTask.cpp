/*
 * Follows the score of a run and completes the mission at its target, unless the forbidden move
 * comes first. The run's start attaches the move and score handlers, and the run's end discards an
 * unfinished score. Once failed or completed, a mission ignores further scores.
 */
#include "Services/Tasks/ScoreWithoutTask.h"

#include "GameEvents.h"
#include "Gameplay/ScoreManager.h"

namespace TulverminkRemaster::Services::Tasks {

ScoreWithoutTask::ScoreWithoutTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted,
                                   int awardAmount, Engine::Event<>& forbiddenMove)
    : DirectDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount),
      _forbiddenMove(forbiddenMove) {
    Listen(GameEvents::GameStarted, [this] { OnGameStarted(); });
    Listen(GameEvents::GameEnded, [this] { OnGameEnded(); });
    // With the two Listen calls these use all four slots of the base class; one more subscription
    // would make Replace throw.
    _moveSlot = Reserve();
    _scoreSlot = Reserve();
}

void ScoreWithoutTask::OnGameStarted() {
    // The move's event is emptied at every run start, so its handler comes back each run; the
    // score's is never emptied and is subscribed once.
    Replace(_moveSlot, _forbiddenMove, [this] { OnForbiddenMove(); });
    if (!_scoreSubscribed) {
        Replace(_scoreSlot, Gameplay::ScoreManager::ScoreChanged, [this](int score) { OnScoreChanged(score); });
        _scoreSubscribed = true;
    }
    _taskProgress = 0;
}

// With a target of 500, a score of 480 is only shown; 520 is cut to 500, completes the mission and
// is stored.
void ScoreWithoutTask::OnScoreChanged(int score) {
    if (_taskFailed || _isTaskCompleted) return;
    _taskProgress = score;
    if (score < _taskTarget) return;
    _taskProgress = _taskTarget;
    _isTaskCompleted = true;
    SaveToDisk();
}

void ScoreWithoutTask::OnForbiddenMove() {
    const Gameplay::ScoreManager* scores = Gameplay::ScoreManager::Instance();
    const int score = scores ? scores->Score() : 0;
    if (_taskProgress < score) return;
    _taskProgress = 0;
    _taskFailed = true;
}

void ScoreWithoutTask::OnGameEnded() {
    if (!_isTaskCompleted && !_taskFailed) _taskProgress = 0;
}

}  // namespace TulverminkRemaster::Services::Tasks
