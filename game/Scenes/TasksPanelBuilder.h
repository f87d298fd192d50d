#pragma once

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {
class TaskComponent;
class TasksPanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// One mission row (900 x 200) under `parent`: icon, description, a progress bar with its progress
// and goal, the reward and a claim button, which shows only for a completed mission. Returned
// with its references set and Awake run, ready to be initialised.
UI::TaskComponent* BuildTaskRow(Engine::RectTransform& parent);

// The tasks panel under `parent` (the menu manager's inactive parent): a still backdrop that takes
// every touch, and a 960 x 1300 window with the title, the close button and a scroll list whose
// content holds the rows, made from BuildTaskRow. It slides in from the top. Not yet initialised.
UI::TasksPanel* BuildTasksPanel(Engine::RectTransform& parent);

}  // namespace TulverminkRemaster::Scenes
