/*
 * Fills one mission row from a record. SetParts stores the references first, then Initialize
 * writes the record into whichever of them are present and binds the claim action. A part that was
 * not given is skipped, so a row with fewer parts still works with the rest.
 */
#include "UI/Panels/MainMenu/TaskComponent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {
// Writes only when the reference still leads to a text, which lets the callers below pass optional
// parts without testing them.
template <class T>
void SetTextOf(const Engine::Ref<T>& text, const std::string& value) {
    if (T* t = text.Get()) t->SetText(value);
}
}  // namespace

void TaskComponent::SetParts(const Parts& parts) {
    _taskImage = Engine::Ref<Engine::Image>(parts.taskImage);
    _taskDescription = Engine::Ref<Engine::Text>(parts.taskDescription);
    _taskReward = Engine::Ref<Engine::Text>(parts.taskReward);
    _taskClaimReward = Engine::Ref<Engine::Button>(parts.taskClaimReward);
    _taskProgress = Engine::Ref<Engine::Slider>(parts.taskProgress);
    _taskProgressText = Engine::Ref<Engine::Text>(parts.taskProgressText);
    _taskGoalText = Engine::Ref<Engine::Text>(parts.taskGoalText);
    _taskRewardImage = Engine::Ref<Engine::Image>(parts.taskRewardImage);
    // Both object lists are emptied first, so a second call replaces the earlier parts and does
    // not add to them.
    _taskCompletedObjects.clear();
    for (Engine::GameObject* object : parts.taskCompletedObjects) _taskCompletedObjects.emplace_back(object);
    _taskUncompleteObjects.clear();
    for (Engine::GameObject* object : parts.taskUncompleteObjects) _taskUncompleteObjects.emplace_back(object);
}

// The two object lists get opposite states from the same flag, so an object should be in only one
// of them: in both, the second loop would decide its state.
void TaskComponent::Initialize(const TaskPanelContentData& task, Action claimRewardAction) {
    for (const auto& object : _taskCompletedObjects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(task.IsTaskCompleted);
    for (const auto& object : _taskUncompleteObjects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(!task.IsTaskCompleted);
    if (Engine::Button* claim = _taskClaimReward.Get()) {
        // Without this, a row initialized twice would run the earlier claim action as well as the
        // new one on a single click.
        claim->onClick().RemoveAllListeners();
        claim->onClick().AddListener(std::move(claimRewardAction));
    }
    if (Engine::Image* image = _taskImage.Get()) image->SetSprite(task.TaskIcon);
    SetTextOf(_taskDescription, task.TaskDescription);
    if (Engine::Slider* slider = _taskProgress.Get()) {
        // The maximum first: a fresh slider's maximum of 1 would clamp the value.
        slider->SetMaxValue(static_cast<float>(task.TaskGoal));
        slider->SetValue(static_cast<float>(task.TaskProgress));
    }
    // The numbers are shown unclamped by this code: progress 4 of 10 gives "4" here, "10" in the
    // goal text and a slider at 4 of 10.
    SetTextOf(_taskProgressText, std::to_string(task.TaskProgress));
    SetTextOf(_taskGoalText, std::to_string(task.TaskGoal));
    // Coin is the only type tested, so every other award type shows the gem sprite.
    if (Engine::Image* reward = _taskRewardImage.Get())
        reward->SetSprite(task.AwardType != BuyType::Coin ? _gemSprite : _coinSprite);
    SetTextOf(_taskReward, std::to_string(task.AwardAmount));
}

}  // namespace TulverminkRemaster::UI
