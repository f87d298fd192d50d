#pragma once

namespace TulverminkRemaster::UI {

// The HUD's record: it has nothing to fill, the HUD reads the run's systems itself.
struct GameplayPanelData {};

}  // namespace TulverminkRemaster::UI
