#pragma once
#include <vector>

#include "UI/Panels/MainMenu/TaskPanelContentData.h"

namespace TulverminkRemaster::UI {

// The missions of one opening of the tasks panel, in the mission manager's order.
struct TasksPanelData {
    std::vector<TaskPanelContentData> TaskPanelContentDataList;
};

}  // namespace TulverminkRemaster::UI
