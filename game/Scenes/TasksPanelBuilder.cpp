/*
 * Builds the missions panel and its rows as object trees in code, then hands the parts that matter
 * at run time to the panel and row components. BuildTasksPanel makes the fixed frame and passes
 * BuildTaskRow to the panel as its row template, together with the list content as the parent for
 * the rows. BuildTaskRow gathers its references in one Parts value and gives them over at its end.
 * No mission data is set here: the empty texts and zeros are placeholders.
 */
#include "Scenes/TasksPanelBuilder.h"

#include "Scenes/UIBuild.h"
#include "UI/Panels/MainMenu/TaskComponent.h"
#include "UI/Panels/MainMenu/TasksPanel.h"
#include "UI/UIAnimations/UISlideToScreen.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
// The width equals that of the list viewport in BuildTasksPanel, so a row fills the list from side
// to side; change the two together.
constexpr Engine::Vector2 kRowSize{900, 200};
}  // namespace

UI::TaskComponent* BuildTaskRow(Engine::RectTransform& parent) {
    Engine::RectTransform* row = Engine::RectTransform::CreateObject("TaskRow", &parent);
    row->SetSizeDelta(kRowSize);
    AddImage(row, Engine::Color(0.22f, 0.25f, 0.33f, 1), false);
    auto* component = row->gameObject()->AddComponent<UI::TaskComponent>();
    UI::TaskComponent::Parts parts;

    // The pivot is on the left edge, so the icon covers x 30 to 170 and leaves 20 units before the
    // texts at 190.
    parts.taskImage = AddImage(Anchored("Icon", row, {0, 0.5f}, {30, 0}, {140, 140}), Engine::Color::white(), false);
    parts.taskImage->rectTransform()->SetPivot({0, 0.5f});
    Engine::RectTransform* description = Anchored("Description", row, {0, 1}, {190, -20}, {480, 90});
    description->SetPivot({0, 1});
    parts.taskDescription = AddText(description, "", 38, Engine::Text::Alignment::MiddleLeft);

    // The open state: the bar with its progress and goal.
    Engine::RectTransform* open = Anchored("Open", row, {0, 0}, {190, 20}, {480, 70});
    // The open state reaches 20 + 70 = 90 units above the row's bottom. The description ends 20 +
    // 90 = 110 below its top, the same height in a 200 unit row, so the two meet without
    // overlapping.
    open->SetPivot({0, 0});
    Engine::RectTransform* sliderRect = Anchored("Progress", open, {0, 0.5f}, {0, 0}, {300, 40});
    sliderRect->SetPivot({0, 0.5f});
    AddImage(sliderRect, Engine::Color(0.4f, 0.42f, 0.5f, 1), false);
    parts.taskProgress = sliderRect->gameObject()->AddComponent<Engine::Slider>();
    // The slider serves as a display only, so the player must not be able to move it.
    parts.taskProgress->SetDraggable(false);
    parts.taskProgress->SetInteractable(false);
    AddSliderFill(parts.taskProgress, Engine::Color(0.25f, 0.7f, 0.35f, 1), 4);
    parts.taskProgressText = AddText(Anchored("ProgressText", open, {0, 0.5f}, {350, 0}, {90, 60}), "0", 34);
    AddText(Anchored("Slash", open, {0, 0.5f}, {400, 0}, {20, 60}), "/", 34);
    parts.taskGoalText = AddText(Anchored("GoalText", open, {0, 0.5f}, {450, 0}, {90, 60}), "0", 34);

    // The reward, in either state.
    parts.taskRewardImage =
        AddImage(Anchored("RewardImage", row, {1, 1}, {-190, -55}, {60, 60}), Engine::Color::white(), false);
    parts.taskReward = AddText(Anchored("Reward", row, {1, 1}, {-110, -55}, {100, 60}), "0", 40,
                               Engine::Text::Alignment::MiddleLeft);

    // The completed state: the claim button and a done mark.
    Engine::Button* claim = MakeButton("ClaimButton", row, {1, 0}, {-120, 55}, {200, 80}, "Claim");
    // MakeButton puts the image on the button's own object, so this lookup finds it and replaces
    // the default blue.
    claim->gameObject()->GetComponent<Engine::Image>()->SetColor(Engine::Color(0.2f, 0.65f, 0.3f, 1));
    Localize(claim, "UI_Claim");
    parts.taskClaimReward = claim;
    Engine::RectTransform* done = Anchored("DoneMark", row, {0, 0}, {190, 20}, {480, 70});
    done->SetPivot({0, 0});
    AddImage(done, Engine::Color(0.25f, 0.7f, 0.35f, 1), false);

    // The icon, description and reward are in neither list because both states show them. The done
    // mark has the open bar's place and size, so the two must stay in opposite lists.
    parts.taskCompletedObjects = {claim->gameObject(), done->gameObject()};
    parts.taskUncompleteObjects = {open->gameObject()};
    component->SetParts(parts);
    return component;
}

UI::TasksPanel* BuildTasksPanel(Engine::RectTransform& parent) {
    Engine::RectTransform* root = FullScreen("TasksPanel", &parent);
    auto* panel = root->gameObject()->AddComponent<UI::TasksPanel>();
    panel->SetIsOpenByDefault(false);
    // Still while the window slides, and a raycast target, so the main menu under it takes nothing.
    AddImage(FullScreen("Backdrop", root), Engine::Color(0, 0, 0, 0.6f), true);

    // The animation moves this full-screen wrapper, so the window keeps its own centred placement
    // inside it, and the backdrop stays outside the movement.
    Engine::RectTransform* slide = FullScreen("Slide", root);
    Engine::RectTransform* window = Anchored("Window", slide, kCentre, {0, 0}, {960, 1300});
    AddImage(window, Engine::Color(0.16f, 0.18f, 0.24f, 1), true);
    auto* slideToScreen = root->gameObject()->AddComponent<UI::UISlideToScreen>();
    slideToScreen->SetPanel(slide, true);
    panel->SetSlideToScreen(slideToScreen);

    Localize(AddText(Anchored("Title", window, {0.5f, 1}, {0, -80}, {700, 110}), "Missions", 64), "UI_TasksTitle");
    panel->SetCloseButton(MakeButton("CloseButton", window, {1, 1}, {-80, -80}, {110, 110}, "X"));

    Engine::ScrollList* list = Engine::ScrollList::Create(*window, "TaskList");
    Engine::RectTransform* viewport = list->viewport();
    viewport->SetAnchorMin({0.5f, 0.5f});
    viewport->SetAnchorMax({0.5f, 0.5f});
    // The window is 300 units taller than the list. Moving the list down by 80 gives more of that
    // space to the title and close button above it.
    viewport->SetAnchoredPosition({0, -80});
    viewport->SetSizeDelta({900, 1000});
    // Rows follow each other in steps of 200 + 20 = 220 units.
    list->layout()->SetSpacing(20);
    panel->SetTasksParent(list->content());
    panel->SetTaskComponentTemplate(BuildTaskRow);
    return panel;
}

}  // namespace TulverminkRemaster::Scenes
