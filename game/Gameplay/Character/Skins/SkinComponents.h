#pragma once

namespace TulverminkRemaster::Gameplay::Character {

// Registers the component types skin templates name (Skin, VikingSkin, DamagedEffect) with the
// engine's component factory. Call once before a skin loads; calling again is harmless.
void RegisterSkinComponents();

}  // namespace TulverminkRemaster::Gameplay::Character
