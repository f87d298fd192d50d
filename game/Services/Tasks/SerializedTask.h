#pragma once
#include <vector>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Tasks/TaskType.h"

namespace TulverminkRemaster::Services::Tasks {

// One mission as stored in "Tasks". The kind stays the stored number, so that a kind this build
// does not know can be read and then dropped; -1 until one is read.
class SerializedTask {
public:
    SerializedTask() = default;
    SerializedTask(Tasks::TaskType taskType, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : _taskType(static_cast<int>(taskType)),
          _taskProgress(taskProgress),
          _taskTarget(taskTarget),
          _isTaskCompleted(isTaskCompleted),
          _awardAmount(awardAmount) {}

    int TaskKind() const { return _taskType; }
    // Meaningful when IsKnownKind.
    Tasks::TaskType TaskType() const { return static_cast<Tasks::TaskType>(_taskType); }
    bool IsKnownKind() const { return _taskType >= 0 && _taskType < TaskTypeCount; }
    int TaskProgress() const { return _taskProgress; }
    int TaskTarget() const { return _taskTarget; }
    bool IsTaskCompleted() const { return _isTaskCompleted; }
    int AwardAmount() const { return _awardAmount; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Int("taskType", self._taskType);
        fields.Int("taskProgress", self._taskProgress);
        fields.Int("taskTarget", self._taskTarget);
        fields.Bool("isTaskCompleted", self._isTaskCompleted);
        fields.Int("awardAmount", self._awardAmount);
    }

private:
    int _taskType = -1;
    int _taskProgress = 0;
    int _taskTarget = 0;
    bool _isTaskCompleted = false;
    int _awardAmount = 0;
};

// The whole stored mission list, in list order.
class SerializedTasks {
public:
    std::vector<SerializedTask>& Tasks() { return _tasks; }
    const std::vector<SerializedTask>& Tasks() const { return _tasks; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Records("tasks", self._tasks);
    }

private:
    std::vector<SerializedTask> _tasks;
};

}  // namespace TulverminkRemaster::Services::Tasks
