#pragma once

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::UI {
class GlobalUIManager;
class MoneyPanel;
class SetUserNamePanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// The global canvas draws above every scene canvas (those sort at 0).
inline constexpr int GlobalCanvasSortOrder = 50;

// The persistent UI, built in code: a canvas holding the GlobalUIManager, its five parents in
// drawing order (open panels, inactive panels, the money bar, open popups, inactive popups) and
// the two panels it owns.
struct GlobalPanels {
    Engine::Canvas* canvas = nullptr;
    UI::GlobalUIManager* manager = nullptr;
    Engine::Transform* openPanelParent = nullptr;
    Engine::Transform* inactivePanelParent = nullptr;
    Engine::Transform* moneyParent = nullptr;
    Engine::Transform* openPopupParent = nullptr;
    Engine::Transform* inactivePopupParent = nullptr;
    UI::MoneyPanel* moneyPanel = nullptr;
    UI::SetUserNamePanel* setUserNamePanel = nullptr;
};

// Builds the global canvas in the active scene, assigns both panels to its manager, registers the
// panels' live record makers and runs the manager's Initialize: the panels are prepared (hidden)
// and the whole tree is made persistent. Built a second time while a global manager lives, the new
// tree is refused by that manager's rule and destroyed at the end of the frame.
GlobalPanels BuildGlobalPanels();

// Registers the process-wide live record makers of the money bar and the user-name popup
// (BuildGlobalPanels does it too).
void RegisterGlobalPanelGenerators();

}  // namespace TulverminkRemaster::Scenes
