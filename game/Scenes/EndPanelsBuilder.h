#pragma once

namespace Engine {
class Transform;
}

namespace TulverminkRemaster::UI {
class ContinuePanel;
class DeadPanel;
class HealPanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// The continue popup laid out in 1080 x 1920 UI units under `parent` (a rect of the game canvas):
// a full-screen dim that takes the pointer, so nothing under the open popup can be clicked, and a
// window with the countdown bar (not draggable), the ad button and the coin / gem pay button. A
// popup; not yet prepared: the scene's manager runs its Initialize.
UI::ContinuePanel* BuildContinuePanel(Engine::Transform* parent);

// The end-of-run panel under `parent`: a full-screen backdrop, the score, coin and gem blocks,
// the ad block with its watch-ad button and "watched" mark, and the edge parts holding the
// play-again, main-menu and back buttons.
UI::DeadPanel* BuildDeadPanel(Engine::Transform* parent);

// The heal flash under `parent`: one full-screen white image that never takes the pointer.
UI::HealPanel* BuildHealPanel(Engine::Transform* parent);

}  // namespace TulverminkRemaster::Scenes
