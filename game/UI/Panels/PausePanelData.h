#pragma once

namespace TulverminkRemaster::UI {

// The pause popup's record: the popup shows fixed controls only.
struct PausePanelData {};

}  // namespace TulverminkRemaster::UI
