#pragma once
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// A purchase effect's recipe: builds one copy at a screen point and returns its root.
using EffectRecipe = Engine::GameObject* (*)(Engine::Vector2 screenPoint);

// What the main menu and the characters panel do after a purchase.
namespace PurchaseEffect {

// How long an effect lives after a purchase.
inline constexpr float EffectSeconds = 2.0f;

// One copy of `recipe` at the screen position of `spawnPoint`, with no rotation; none (with a
// warning) when either is missing.
Engine::GameObject* Spawn(EffectRecipe recipe, const Engine::Transform* spawnPoint);
// Destroys `effect` `seconds` from now through a delayed action the effect itself owns, so the
// action dies with it (and with its scene).
void DestroyLater(Engine::GameObject* effect, float seconds);
// The purchase sound.
void PlayBuy();

}  // namespace PurchaseEffect

}  // namespace TulverminkRemaster::UI
