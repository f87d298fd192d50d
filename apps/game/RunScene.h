#pragma once

namespace TulverminkRemaster::App {

// Registers the three scenes and loads the init scene (build index 0), whose start-up sequence
// plays the splash and opens the menu; a run starts from the menu's Play.
void StartGame();

}  // namespace TulverminkRemaster::App
