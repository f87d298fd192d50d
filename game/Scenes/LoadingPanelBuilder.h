#pragma once

namespace TulverminkRemaster::UI {
class LoadingPanel;
class LoadingText;
}  // namespace TulverminkRemaster::UI

namespace TulverminkRemaster::Scenes {

// The loading screen draws above the global UI (50) and every scene canvas (0).
inline constexpr int LoadingCanvasSortOrder = 100;

struct LoadingScreen {
    UI::LoadingPanel* panel = nullptr;
    UI::LoadingText* text = nullptr;
};

// Builds the loading canvas in the active scene: two full-screen layers with a centre pivot, each
// a raycast-target image (so nothing below takes a touch while they cover), authored at the
// centre, the three logos and the loading text on the front layer. With `initialize` the panel is
// registered and made persistent at once (start-up does it as a step of its own).
LoadingScreen BuildLoadingPanel(bool initialize = true);

}  // namespace TulverminkRemaster::Scenes
