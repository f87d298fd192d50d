#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/MainMenu/TasksPanelData.h"

namespace TulverminkRemaster::UI {

// The tasks panel's live record: one entry per mission of the mission manager, in list order,
// with its localized description. With no mission manager the list is empty, with a warning.
class TasksPanelDataGenerator : public PanelDataGeneratorSingleton<TasksPanelDataGenerator, TasksPanelData> {
public:
    TasksPanelDataGenerator() = default;
    TasksPanelData GenerateData() override;
};

}  // namespace TulverminkRemaster::UI
