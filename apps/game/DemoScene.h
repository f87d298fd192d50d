#pragma once

namespace TulverminkRemaster::Demo {

// Builds the window's stand-in scene in the active scene: an endless strip of track made of every
// primitive, a character capsule that runs forward and changes lane on A/D (or the arrows), the
// ground camera following it and the world bending at its feet. It shows the renderer and the
// input until the run itself is wired into the window.
void BuildDemoScene();

}  // namespace TulverminkRemaster::Demo
