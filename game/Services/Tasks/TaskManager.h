#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "General/DataAssetSingleton.h"
#include "Services/Tasks/PossibleValuesForTaskType.h"
#include "Services/Tasks/SerializedTask.h"
#include "Services/Tasks/TaskAbstract.h"
#include "Services/Tasks/TaskInfo.h"

namespace TulverminkRemaster::Services::Tasks {

// A stored mission list that cannot be read as one at all.
class UnreadableTasksError : public std::runtime_error {
public:
    UnreadableTasksError() : std::runtime_error("the stored mission list could not be read") {}
};

// The player's open missions: GlobalData's task count of missions of distinct kinds, made at
// random from the authored value lists, stored on the device as "Tasks" and replaced one by one
// as they are claimed. The authored lists come from assets/settings/TaskManager.json.
//
// After every public operation: no two missions share a kind, each mission's TaskIndex is its
// position, and the stored text equals the list (a stored list is kept as it is, also one longer
// than the count).
class TaskManager : public General::DataAssetSingleton<TaskManager> {
public:
    static constexpr const char* TypeName = "TaskManager";

    TaskManager();
    ~TaskManager() override;
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Becomes Instance and builds the list from what "Tasks" holds now (a re-run replaces the
    // live missions), tops it up, stores it and numbers it. An unreadable stored text becomes a
    // fresh list with one warning; a stored entry of an unknown kind is dropped, the rest kept.
    void Initialize() override;
    // Removes the mission numbered `taskIndex` (none: nothing), tops the list up, stores it and
    // numbers it. Called by the tasks panel once it has paid the reward.
    void TaskClaimed(int taskIndex);
    bool AnyTaskCompleted() const;
    const std::vector<std::unique_ptr<TaskAbstract>>& Tasks() const { return _tasks; }

    // Writes the list into "Tasks" in its fixed form; the text is built in a buffer kept from
    // save to save, so a warm run stores missions without allocating.
    void SaveTasks();
    // A new list from the stored text. Throws UnreadableTasksError when the text cannot be read at all.
    std::vector<std::unique_ptr<TaskAbstract>> LoadTasks() const;
    // The same from a text: entries of an unknown kind or that do not read are dropped, with one
    // warning for them all.
    std::vector<std::unique_ptr<TaskAbstract>> ReadTasks(std::string_view text) const;
    // The stored form of `tasks` into `text` (replacing what it held; its room is reused).
    static void WriteTasks(const std::vector<std::unique_ptr<TaskAbstract>>& tasks, std::string& text);
    // A new random mission of a kind not in the list (not added to it). Draws the kind, then the
    // target, then the award, each with one Random::Range. Throws when no kind is left or a value
    // list is empty.
    std::unique_ptr<TaskAbstract> CreateRandomTask() const;
    // The mission object of the kind; a kind outside 0-9 throws std::out_of_range naming "taskType".
    static std::unique_ptr<TaskAbstract> CreateTask(TaskType taskType, const TaskInfo& taskInfo, int taskTarget,
                                                    int awardAmount, int taskProgress, bool isTaskCompleted);
    // Authoring: one empty entry per kind, in enum order, in each of the three lists.
    void GenerateFieldsFromScratch();

    // Views built from the authored lists at each read; a kind listed twice throws.
    std::map<TaskType, std::vector<int>> PossibleTargetValues() const;
    std::map<TaskType, std::vector<int>> PossibleAwardValues() const;
    std::map<TaskType, TaskInfo> TaskInfos() const;

    const std::vector<PossibleValuesForTaskType>& PossibleTargetValueList() const { return _possibleTargetValues; }
    const std::vector<PossibleValuesForTaskType>& PossibleAwardValueList() const { return _possiableAwardValues; }
    const std::vector<TaskInfo>& TaskInfoList() const { return _taskInfos; }
    void SetLists(std::vector<PossibleValuesForTaskType> targets, std::vector<PossibleValuesForTaskType> awards,
                  std::vector<TaskInfo> infos);

    // How many times this process has written "Tasks" (every manager together).
    static long SaveCount() { return _saveCount; }
    // The text of the latest save.
    const std::string& SavedText() const { return _tasksText; }

    template <class V>
    void VisitMembers(V& v) {
        v("_possibleTargetValues", _possibleTargetValues);
        v("_possiableAwardValues", _possiableAwardValues);
        v("_taskInfos", _taskInfos);
    }

private:
    // The same into `stored` and `text`, both reused: once they have room, a write allocates nothing.
    static void WriteTasks(const std::vector<std::unique_ptr<TaskAbstract>>& tasks, SerializedTasks& stored,
                           std::string& text);
    void TopUp();
    void Renumber();
    static void SubscribeSaveOnce();
    static void ResetProcessState();

    std::vector<PossibleValuesForTaskType> _possibleTargetValues;
    std::vector<PossibleValuesForTaskType> _possiableAwardValues;
    std::vector<TaskInfo> _taskInfos;
    std::vector<std::unique_ptr<TaskAbstract>> _tasks;
    SerializedTasks _stored;
    std::string _tasksText;

    static inline bool _saveSubscribed = false;
    static inline long _saveCount = 0;
};

}  // namespace TulverminkRemaster::Services::Tasks
