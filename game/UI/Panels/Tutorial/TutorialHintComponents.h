#pragma once

namespace TulverminkRemaster::UI {

// The hint components the tutorial's hint templates name.
void RegisterTutorialHintComponents();

}  // namespace TulverminkRemaster::UI
