/*
 * Runs the mission list from filling to claim and back. InitializeScreen sorts the records into
 * _shown, builds a row for each and gives its button the fill number and its index in _shown. A
 * click comes back through OnRowClaimed, which rejects outdated fills, and ClaimTaskReward then
 * pays and calls InitializeScreen again with a fresh record. _fillCount and _shown must therefore
 * change together, as a row knows its mission only by those two numbers.
 */
#include "UI/Panels/MainMenu/TasksPanel.h"

#include "Services/Player/PlayerDataController.h"
#include "Services/Tasks/TaskManager.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIAnimations/UISlideToScreen.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::UI {

// Without a slide component the panel still gets a usable animation, so the result is never null.
IUIPanelAnimation* TasksPanel::OpenCloseAnimation() {
    if (UISlideToScreen* slide = _slideToScreen.Get()) return slide;
    return &_noAnimation;
}

void TasksPanel::Initialize() {
    UIPanelSingleton<TasksPanel, TasksPanelData>::Initialize();
    if (Engine::Button* close = _closeButton.Get()) {
        close->onClick().RemoveAllListeners();
        // The listener holds a Ref and not a bare this, so a click looks the panel up again before
        // using it.
        Engine::Ref<TasksPanel> self(this);
        close->onClick().AddListener([self] {
            if (TasksPanel* panel = self.Get()) panel->ClosePanel();
        });
    }
}

void TasksPanel::InitializeScreen(const TasksPanelData& panelData) {
    UIPanelSingleton<TasksPanel, TasksPanelData>::InitializeScreen(panelData);
    // Counted before any early return, so even a fill that stops for lack of a parent or template
    // makes the claims of older rows void.
    const std::uint64_t fill = ++_fillCount;
    _rows.clear();
    _shown.clear();
    Engine::RectTransform* parent = _tasksParent.Get();
    if (!parent) {
        Engine::Debug::LogError("TasksPanel has no _tasksParent");
        return;
    }
    Engine::Transform* rowsParent = parent->transform();
    // Counting down keeps the remaining indices valid whether a destroyed child leaves its parent
    // at once or later.
    for (int i = rowsParent->childCount(); i-- > 0;) Engine::Destroy(rowsParent->GetChild(i)->gameObject());
    // Two passes keep the list order inside each group. Open A, completed B, open C, completed D
    // becomes B, D, A, C.
    for (bool completed : {true, false})
        for (const TaskPanelContentData& task : panelData.TaskPanelContentDataList)
            if (task.IsTaskCompleted == completed) _shown.push_back(task);
    if (!_taskComponentTemplate) {
        Engine::Debug::LogError("TasksPanel has no _taskComponentTemplate");
        return;
    }
    Engine::Ref<TasksPanel> self(this);
    for (std::size_t i = 0; i < _shown.size(); ++i) {
        TaskComponent* row = _taskComponentTemplate(*parent);
        // A row that could not be made is left out of _rows, so _rows can be shorter than _shown.
        // The claim uses i, which indexes _shown, and stays right.
        if (!row) continue;
        _rows.emplace_back(row);
        Engine::Ref<TaskComponent> rowRef(row);
        row->Initialize(_shown[i], [self, fill, i, rowRef] {
            if (TasksPanel* panel = self.Get()) panel->OnRowClaimed(fill, i);
            if (TaskComponent* claimed = rowRef.Get()) Engine::Destroy(claimed->gameObject());
        });
    }
}

// If two taps land in fill 5, the first one's refill raises the count to 6; the second still
// carries 5 and returns without paying.
void TasksPanel::OnRowClaimed(std::uint64_t fill, std::size_t row) {
    // A row of an earlier fill names a mission that may have been handed back already.
    if (fill != _fillCount || row >= _shown.size()) return;
    // A copy is needed: the claim refills the panel, which clears _shown, and a reference into it
    // would dangle while ClaimTaskReward is still running.
    const TaskPanelContentData task = _shown[row];
    ClaimTaskReward(task);
}

void TasksPanel::ClaimTaskReward(const TaskPanelContentData& task) {
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) {
        // Nothing is handed back unpaid: the mission stays to be claimed later.
        Engine::Debug::LogWarning("TasksPanel: no player data controller; the claim is not made");
        return;
    }
    if (task.AwardType == BuyType::Gem)
        player->AddGem(task.AwardAmount);
    else if (task.AwardType == BuyType::Coin)
        player->AddCoin(task.AwardAmount);
    // The mission goes back before the new record is generated below, so the refill reads the
    // manager's list as it is after the claim.
    if (auto* manager = Services::Tasks::TaskManager::TryInstance())
        manager->TaskClaimed(task.TaskIndex);
    else
        Engine::Debug::LogWarning("TasksPanel: no task manager to hand the mission back to");
    MoneyPanel* bar = MoneyPanel::Instance();
    MoneyPanelDataGenerator* money = MoneyPanelDataGenerator::Instance();
    // The bar is refreshed only after the payment, since its record is generated here and would
    // otherwise show the old balance.
    if (bar && money) bar->InitializeScreen(money->GenerateData());
    TasksPanelDataGenerator* generator = TasksPanelDataGenerator::Instance();
    // Without a live generator the panel is filled with an empty list, which still advances the
    // fill count.
    InitializeScreen(generator ? generator->GenerateData() : TasksPanelData{});
}

void TasksPanel::ClosePanel() {
    // A missing manager only prevents the hiding; the main menu is refilled either way.
    if (MenuUIManager* manager = MenuUIManager::Instance())
        manager->HidePanel(*this);
    else
        Engine::Debug::LogWarning("TasksPanel: no MenuUIManager to close the tasks panel");
    // At once, not after the slide, so the red dot is right as the panel goes.
    if (_mainMenuRefill) _mainMenuRefill();
}

void TasksPanel::SetSlideToScreen(UISlideToScreen* slide) { _slideToScreen = Engine::Ref<UISlideToScreen>(slide); }
void TasksPanel::SetCloseButton(Engine::Button* button) { _closeButton = Engine::Ref<Engine::Button>(button); }
void TasksPanel::SetTasksParent(Engine::RectTransform* parent) {
    _tasksParent = Engine::Ref<Engine::RectTransform>(parent);
}

std::vector<TaskComponent*> TasksPanel::Rows() const {
    std::vector<TaskComponent*> rows;
    // Rows that no longer exist are skipped, so a position in the result need not match the index
    // in _shown.
    for (const auto& row : _rows)
        if (TaskComponent* r = row.Get()) rows.push_back(r);
    return rows;
}

}  // namespace TulverminkRemaster::UI
