#pragma once
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace Engine {
class Canvas;
class Component;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace RenderTestSupport {

// UI objects for the render tests, each placed by its rect relative to the parent's lower-left
// corner (its screen rect when the parent covers the screen).
Engine::Canvas* MakeCanvas(const std::string& name, int sortOrder);
Engine::RectTransform* MakeRect(const std::string& name, Engine::Component* parent, Engine::Rect r);
Engine::Image* MakeImage(const std::string& name, Engine::Component* parent, Engine::Rect r, Engine::Color color);
Engine::Text* MakeText(const std::string& name, Engine::Component* parent, Engine::Rect r, std::string_view text,
                       float fontSize, Engine::Color color);

// A folder of the working directory that stands in for the assets folder while UI tests run. It
// holds sprites/quadrants.png: 8 x 8 texels, its top-left quarter red, top-right green,
// bottom-left blue and bottom-right transparent.
class TestAssets {
public:
    static constexpr const char* QuadrantsSprite = "sprites/quadrants.png";
    // Writes the sprite when it is not there yet; the folder's path.
    static const std::string& Root();
};

// The ui_basics scene; the self-test changes the label.
struct UIBasicsLook {
    std::string label;
    std::string score;
    static UIBasicsLook Authored();
};

// The sky of a camera behind one canvas holding a translucent panel with the quadrants sprite on
// it, a centred label, a left-aligned line of Turkish letters and the monospace score on a dark
// plate. Sprites are read from TestAssets::Root(), which the caller makes the assets root.
void BuildUIBasics(const UIBasicsLook& look);

}  // namespace RenderTestSupport
