#pragma once
#include <string>

#include "engine/math/Vector.h"

namespace Engine {
class Component;
class Image;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI::TutorialHint {

// The in-game hints draw over the game's own canvas (0) and under the global UI (50).
constexpr int SortOrder = 20;
constexpr const char* HandSprite = "sprites/ui/hand.png";
constexpr float HandSize = 160.0f;

// A full-screen canvas of its own under `owner`'s object. Nothing under it takes the pointer: the
// step copies the hint at the scene root while the run waits for a swipe or a tap on the screen.
Engine::RectTransform* BuildCanvas(Engine::Component& owner);
// An empty point `offset` UI units from the screen's centre.
Engine::RectTransform* MakeAnchor(const std::string& name, Engine::RectTransform& canvas, Engine::Vector2 offset);
// An image that lets the pointer through, centred `offset` from the screen's centre.
Engine::Image* MakeImage(const std::string& name, Engine::RectTransform& canvas, Engine::Vector2 offset,
                         Engine::Vector2 size);

}  // namespace TulverminkRemaster::UI::TutorialHint
