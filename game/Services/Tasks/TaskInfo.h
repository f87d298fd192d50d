/*
 * Pairs a mission kind with its authored content, which the mission manager looks up by kind.
 */
#pragma once
#include "Services/Tasks/TaskContent.h"
#include "Services/Tasks/TaskType.h"

namespace TulverminkRemaster::Services::Tasks {

// One kind of mission with its content, as authored.
class TaskInfo {
public:
    Tasks::TaskType TaskType() const { return taskType; }
    const Tasks::TaskContent& TaskContent() const { return taskContent; }

    template <class V>
    void VisitMembers(V& v) {
        v("taskType", taskType);
        v("taskContent", taskContent);
    }

    // Each entry needs its own kind: two entries left at this default make TaskManager::TaskInfos
    // throw for a duplicate.
    Tasks::TaskType taskType = Tasks::TaskType::GatherCoin;
    Tasks::TaskContent taskContent;
};

}  // namespace TulverminkRemaster::Services::Tasks
