#pragma once

namespace TulverminkRemaster::App {

// Sets up the run's services (the player's stored data included) and builds the game scene in the
// active scene, then starts the run on the default map. False when the shipped settings, the
// store or the map cannot be set up (the errors are logged).
bool BuildRunScene();

}  // namespace TulverminkRemaster::App
