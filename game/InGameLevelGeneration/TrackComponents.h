#pragma once

namespace TulverminkRemaster::InGameLevelGeneration {

// Registers the track's element and pointer component types with the engine's component factory,
// so element templates can name them. Call once before templates load; calling again is harmless.
void RegisterTrackComponents();

// One family each: Obstacle, PowerUp, ObstaclePointer.
void RegisterObstacleComponents();
// EnvironmentItem, InfiniteEnvironmentItem and their pointers.
void RegisterEnvironmentComponents();
// Money and MoneyPointer.
void RegisterMoneyComponents();
// OptimizedEnvironmentSectionVisuals and MeshRendererAndFilter (SectionComponents.cpp).
void RegisterSectionComponents();

}  // namespace TulverminkRemaster::InGameLevelGeneration
