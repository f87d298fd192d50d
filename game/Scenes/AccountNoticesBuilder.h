#pragma once

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {
class BanPanel;
class DeleteAccountPanel;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// The ban notice sits on a canvas of its own above every scene's panels and below nothing the
// player could use to get past it.
inline constexpr int BanNoticeCanvasSortOrder = 90;

// The account-deletion popup under `parent` (the menu manager's inactive popup parent): a dim
// that takes every touch, the window with its title and message, the error line (hidden), and
// the delete and cancel buttons. Not yet initialised.
UI::DeleteAccountPanel* BuildDeleteAccountPanel(Engine::RectTransform& parent);

// The ban notice under a persistent root with its own canvas, inactive until the ban check shows
// it: an opaque full-screen backdrop that takes every touch, the title, the reason and the time
// left. It outlives the init scene, since it must stay shown in the menu.
UI::BanPanel* BuildBanNotice();

}  // namespace TulverminkRemaster::Scenes
