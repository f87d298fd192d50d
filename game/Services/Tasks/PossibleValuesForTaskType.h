#pragma once
#include <vector>

#include "Services/Tasks/TaskType.h"

namespace TulverminkRemaster::Services::Tasks {

// The values a new mission of one kind may be given (its targets, or its reward amounts).
class PossibleValuesForTaskType {
public:
    Tasks::TaskType TaskType() const { return taskType; }
    const std::vector<int>& PossibleValues() const { return possibleValues; }

    template <class V>
    void VisitMembers(V& v) {
        v("taskType", taskType);
        v("possibleValues", possibleValues);
    }

    Tasks::TaskType taskType = Tasks::TaskType::GatherCoin;
    std::vector<int> possibleValues;
};

}  // namespace TulverminkRemaster::Services::Tasks
