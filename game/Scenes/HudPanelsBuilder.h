#pragma once

namespace Engine {
class Transform;
}

namespace TulverminkRemaster::UI {
class GameplayPanel;
class PausePanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// The run's HUD laid out in 1080 x 1920 UI units under `parent` (a rect of the game canvas): a
// full-screen panel with the score label at the top, the coin count "0" at the top right, the
// pause button at the top left and the power slider (not draggable, white background, ready
// colour (1, 0.84, 0, 1)) with its icon at the bottom. Not yet prepared: the scene's manager
// runs its Initialize.
UI::GameplayPanel* BuildGameplayPanel(Engine::Transform* parent);

// The pause popup under `parent`: a full-screen dim that takes the pointer, so nothing under the
// open popup can be clicked, and a window with the resume, exit and close buttons.
UI::PausePanel* BuildPausePanel(Engine::Transform* parent);

}  // namespace TulverminkRemaster::Scenes
