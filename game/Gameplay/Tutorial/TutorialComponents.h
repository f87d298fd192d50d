#pragma once

namespace TulverminkRemaster::Gameplay::Tutorial {

// Registers WaitForInputTutorialObject with the engine's component factory, so the tutorial
// obstacle templates can name it. Call before templates load; calling again is harmless.
void RegisterTutorialComponents();

}  // namespace TulverminkRemaster::Gameplay::Tutorial
