#pragma once
#include "Scenes/GameScene.h"

namespace TulverminkRemaster::Scenes {

// The whole game scene as its build index loads it: BuildGameScene, the run's five panels under
// the scene's UI manager, and the run's panel calls and HUD outlet, owned by the scene's Run
// object (the outlet is cleared when the scene goes).
GameScene BuildGameSceneWithPanels();

}  // namespace TulverminkRemaster::Scenes
