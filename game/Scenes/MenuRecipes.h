#pragma once
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {
class CharacterSkinButton;
}

// Recipes of the menu's row items and effects: each call builds one complete copy.
namespace TulverminkRemaster::Scenes {

// The characters panel's skin tile (240 x 240): tier background, portrait, selected and locked
// marks, and the button, under `parent`. Returns the tile with every part set.
UI::CharacterSkinButton* BuildSkinTile(Engine::RectTransform* parent);

// The purchase effect: a canvas of its own (sort order 10) at `screenPoint`, whose eight
// coin-coloured sparks fly out and fade in 0.8 s. Returns its root; the caller destroys it.
Engine::GameObject* BuildPurchaseBurst(Engine::Vector2 screenPoint);

inline constexpr float PurchaseBurstSeconds = 0.8f;
inline constexpr int PurchaseBurstSparks = 8;

}  // namespace TulverminkRemaster::Scenes
