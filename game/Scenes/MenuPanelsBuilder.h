#pragma once
#include <vector>

#include "UI/Panels/MainMenu/MainMenuPanel.h"

namespace Engine {
class Transform;
}

namespace TulverminkRemaster::UI {
class CharacterPanel;
}

namespace TulverminkRemaster::Scenes {

// The main menu under `parent` (a full-screen rect), with `maps` as its sceneries. Closed until its
// manager prepares it.
UI::MainMenuPanel* BuildMainMenuPanel(Engine::Transform* parent, const std::vector<UI::IDMapObject>& maps);

// The characters panel under `parent`; its animation moves `camera` between the two marker poses.
UI::CharacterPanel* BuildCharacterPanel(Engine::Transform* parent, Engine::Transform* camera,
                                        Engine::Transform* closedPose, Engine::Transform* openPose);

}  // namespace TulverminkRemaster::Scenes
