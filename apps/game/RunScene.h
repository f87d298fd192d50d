#pragma once

namespace TulverminkRemaster::App {

// Builds the window's run in the active scene: the default map streaming ahead of the real
// character, its camera and the world bend. Until the panels and the run controller exist,
// every death continues on its own once the death animation is done. False when the shipped
// settings or the map cannot be loaded (the errors are logged).
bool BuildRunScene();

}  // namespace TulverminkRemaster::App
