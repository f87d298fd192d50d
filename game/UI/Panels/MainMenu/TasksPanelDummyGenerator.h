#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/MainMenu/TasksPanelData.h"

namespace TulverminkRemaster::UI {

// The tasks panel's placeholder record: no missions.
class TasksPanelDummyGenerator : public IPanelDataGenerator<TasksPanelData> {
public:
    TasksPanelData GenerateData() override { return TasksPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
