#pragma once

namespace TulverminkRemaster::UI {

// The heal flash needs nothing to show.
struct HealPanelData {};

}  // namespace TulverminkRemaster::UI
