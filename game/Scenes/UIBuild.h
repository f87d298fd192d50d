#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Transform;
}  // namespace Engine

// Small helpers the panel builders share to make UI objects in code, in UI units.
namespace TulverminkRemaster::Scenes::UIBuild {

// The RectTransform of `parent`, or null with an error naming `who` (the panel is then placed on
// the screen itself).
Engine::RectTransform* RectOf(Engine::Transform* parent, const char* who);

// A rect covering its parent.
Engine::RectTransform* FullScreen(const std::string& name, Engine::RectTransform* parent);

// A rect of `size` whose pivot sits at `position` from the anchor point `anchor` of its parent.
Engine::RectTransform* Placed(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                              Engine::Vector2 position, Engine::Vector2 size);

// The same with the pivot at the anchor point too, so the rect keeps to that corner or edge.
Engine::RectTransform* Anchored(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size);

Engine::Image* AddImage(Engine::RectTransform* rect, Engine::Color color, bool raycastTarget,
                        const char* sprite = nullptr);

Engine::Text* AddText(Engine::RectTransform* rect, const char* text, float fontSize,
                      Engine::Text::Alignment alignment = Engine::Text::Alignment::MiddleCenter);

// The slider's fill: an image of `color` that the slider stretches from its left edge to its value,
// inside a fill area `inset` units in from the slider's edges (so a background under the slider
// stays visible around it, also when the bar is full).
Engine::Image* AddSliderFill(Engine::Slider* slider, Engine::Color color, float inset);

// A button with its own hit image and a centred label.
Engine::Button* MakeButton(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size, const char* label);

// Makes a fixed label follow the player's language: its text is the entry `key` of the "Texts"
// table from the moment the string tables are up, and again at every change of locale. Returns
// what it was given.
Engine::Text* Localize(Engine::Text* text, const char* key);
// The same for a button's label.
Engine::Button* Localize(Engine::Button* button, const char* key);

}  // namespace TulverminkRemaster::Scenes::UIBuild
