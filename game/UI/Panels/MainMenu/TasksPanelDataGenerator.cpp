/*
 * Copies the task manager's missions into plain records, so the panel can sort and keep them
 * without holding on to the missions themselves.
 */
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"

#include "Services/Tasks/TaskManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

TasksPanelData TasksPanelDataGenerator::GenerateData() {
    TasksPanelData data;
    const auto* manager = Services::Tasks::TaskManager::TryInstance();
    if (!manager) {
        Engine::Debug::LogWarning("TasksPanelDataGenerator: no task manager; the mission list is empty");
        return data;
    }
    // The values are matched to the fields by position. Progress and target are both int, so
    // swapping them would still compile and show wrong numbers.
    for (const auto& task : manager->Tasks())
        data.TaskPanelContentDataList.push_back(TaskPanelContentData{
            task->TaskIndex(), task->TaskIcon(), task->TaskDescription(), task->TaskProgress(), task->TaskTarget(),
            task->IsTaskCompleted(), task->AwardType(), task->AwardAmount()});
    return data;
}

}  // namespace TulverminkRemaster::UI
