#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "UI/Panels/MainMenu/TaskComponent.h"
#include "UI/Panels/MainMenu/TasksPanelData.h"
#include "UI/Panels/MainMenu/TasksPanelDummyGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class UISlideToScreen;

// The player's missions, completed ones first, one row each; a claim pays the reward, hands the
// mission back to the mission manager and refills the list.
//
// Every fill counts itself, and a row's claim acts only while its fill is the latest: two claims
// in one frame (a double tap, two fingers, a second row) run on rows the first claim's refill
// has only marked for destruction, and would pay again for a mission already handed back.
class TasksPanel : public UIPanelSingleton<TasksPanel, TasksPanelData> {
public:
    using DummyDataGenerator = TasksPanelDummyGenerator;
    // Makes one row under the given parent, with its references set and Awake run.
    using RowRecipe = std::function<TaskComponent*(Engine::RectTransform& parent)>;

    IUIPanelAnimation* OpenCloseAnimation() override;
    // The inherited step, then the close button bound to ClosePanel alone.
    void Initialize() override;
    // Destroys the old rows and makes the new ones: completed missions, then open ones, each in
    // list order.
    void InitializeScreen(const TasksPanelData& panelData) override;
    // Pays, hands the mission back, refreshes the money bar and refills this panel, in that order.
    void ClaimTaskReward(const TaskPanelContentData& task);
    // Slides the panel away and at once refills what lies under it (the main menu).
    void ClosePanel();

    void SetSlideToScreen(UISlideToScreen* slide);
    void SetCloseButton(Engine::Button* button);
    void SetTasksParent(Engine::RectTransform* parent);
    void SetTaskComponentTemplate(RowRecipe recipe) { _taskComponentTemplate = std::move(recipe); }
    // Refills the main menu with a fresh record; set by the menu scene, which holds the main menu.
    void SetMainMenuRefill(std::function<void()> refill) { _mainMenuRefill = std::move(refill); }

    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    Engine::RectTransform* TasksParent() const { return _tasksParent.Get(); }
    // The rows of the latest fill, in shown order.
    std::vector<TaskComponent*> Rows() const;
    std::uint64_t FillCount() const { return _fillCount; }

private:
    void OnRowClaimed(std::uint64_t fill, std::size_t row);

    Engine::Ref<UISlideToScreen> _slideToScreen;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::RectTransform> _tasksParent;
    RowRecipe _taskComponentTemplate;
    std::function<void()> _mainMenuRefill;
    UINoAnimation _noAnimation;
    std::uint64_t _fillCount = 0;
    std::vector<TaskPanelContentData> _shown;  // the latest fill's records, in row order
    std::vector<Engine::Ref<TaskComponent>> _rows;
};

}  // namespace TulverminkRemaster::UI
