/*
 * Holds what the missions share: copying their authored content, counting towards the target,
 * asking for storage and dropping subscriptions. Handlers end in Count, which raises the static
 * save event, so a mission needs no knowledge of who stores it.
 */
#include "Services/Tasks/TaskAbstract.h"

#include "GameEvents.h"
#include "engine/localization/Localization.h"

namespace TulverminkRemaster::Services::Tasks {

namespace {
std::string Describe(const TaskAbstract& task) {
    return Engine::Localization::GetString(task.TaskDescriptionTable(), task.TaskDescriptionKey(),
                                           {static_cast<std::int64_t>(task.TaskTarget())});
}
}  // namespace

TaskAbstract::TaskAbstract(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted,
                           int awardAmount)
    : _taskDescriptionKey(taskInfo.TaskContent().TaskDescriptionKey()),
      _taskDescriptionTable(taskInfo.TaskContent().TaskDescriptionTable()),
      _taskIcon(taskInfo.TaskContent().TaskIcon()),
      _awardType(taskInfo.TaskContent().AwardType()),
      _taskType(taskInfo.TaskType()),
      _taskProgress(taskProgress),
      _taskTarget(taskTarget),
      _isTaskCompleted(isTaskCompleted),
      _awardAmount(awardAmount) {}

// The handlers capture this, so one left subscribed would run on a freed mission.
TaskAbstract::~TaskAbstract() {
    for (int i = 0; i < _subscriptionCount; ++i) _subscriptions[static_cast<std::size_t>(i)].Drop();
}

// At 8 of 10, a count of 5 gives 13, which completes the mission and is cut to 10 before it is
// stored.
void TaskAbstract::Count(int n) {
    if (_isTaskCompleted) return;
    _taskProgress += n;
    if (_taskProgress >= _taskTarget) {
        _isTaskCompleted = true;
        _taskProgress = _taskTarget;
    }
    SaveToDisk();
}

void TaskAbstract::SaveToDisk() {
    if (OnTaskSaveToDisk.HasSubscribers()) OnTaskSaveToDisk.Invoke();
}

// The slot is reserved once and refilled at every run start, so repeated runs use no further
// slots. The lambda keeps a reference to runEvent, which must outlive the mission.
void TaskAbstract::CountEachRunOn(Engine::Event<>& runEvent) {
    const int runSlot = Reserve();
    Listen(GameEvents::GameStarted,
           [this, runSlot, &runEvent] { Replace(runSlot, runEvent, [this] { Count(1); }); });
}

std::string DirectDescriptionTask::TaskDescription() const { return Describe(*this); }
std::string TimesDescriptionTask::TaskDescription() const { return Describe(*this); }

}  // namespace TulverminkRemaster::Services::Tasks
