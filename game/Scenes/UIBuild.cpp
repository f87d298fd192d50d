/*
 * Wraps the repeated steps of making UI objects in code. The rect makers create an object under a
 * parent and return its RectTransform, which callers pass on to the functions that add an image or
 * a text. MakeButton and AddSliderFill combine these smaller helpers, and nothing is remembered
 * between calls.
 */
#include "Scenes/UIBuild.h"

#include "engine/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetReference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace TulverminkRemaster::Scenes::UIBuild {

// A null parent gives null without a message; only a parent that exists but has no RectTransform
// is logged.
Engine::RectTransform* RectOf(Engine::Transform* parent, const char* who) {
    if (!parent) return nullptr;
    Engine::RectTransform* rect = parent->gameObject()->GetComponent<Engine::RectTransform>();
    if (!rect)
        Engine::Debug::LogError(std::string(who) + ": the parent has no RectTransform; the panel is placed on the screen");
    return rect;
}

Engine::RectTransform* FullScreen(const std::string& name, Engine::RectTransform* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors in opposite corners the size delta is added to the parent's size, so zero
    // means exactly as large as the parent, also after the parent is resized.
    rect->SetSizeDelta({0, 0});
    return rect;
}

Engine::RectTransform* Placed(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                              Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = Engine::RectTransform::CreateObject(name, parent);
    // Both anchors share one point, so the rect does not stretch with its parent and the size
    // delta is its real size.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Engine::RectTransform* Anchored(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = Placed(name, parent, anchor, position, size);
    // The position now counts from the matching corner or edge: anchor {1, 1} with position {-80,
    // -80} puts the top right corner 80 units in from both edges.
    rect->SetPivot(anchor);
    return rect;
}

Engine::Image* AddImage(Engine::RectTransform* rect, Engine::Color color, bool raycastTarget, const char* sprite) {
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    // Without a sprite the image stays a plain area of its colour.
    if (sprite) image->SetSprite(Engine::AssetReference{sprite});
    return image;
}

Engine::Text* AddText(Engine::RectTransform* rect, const char* text, float fontSize, Engine::Text::Alignment alignment) {
    auto* label = rect->gameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    return label;
}

Engine::Image* AddSliderFill(Engine::Slider* slider, Engine::Color color, float inset) {
    Engine::RectTransform* area = FullScreen("FillArea", slider->rectTransform());
    // The delta covers two opposite edges, hence the factor 2: an inset of 4 turns a 300 x 40
    // slider into a 292 x 32 fill area.
    area->SetSizeDelta({-2 * inset, -2 * inset});
    Engine::RectTransform* fill = FullScreen("Fill", area);
    Engine::Image* image = AddImage(fill, color, false);
    slider->SetFillRect(fill);
    return image;
}

Engine::Button* MakeButton(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size, const char* label) {
    Engine::RectTransform* rect = Placed(name, parent, anchor, position, size);
    // This image receives the touches for the button, so it has to be a raycast target.
    AddImage(rect, Engine::Color(0.2f, 0.45f, 0.85f, 1), true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    AddText(FullScreen(name + "Label", rect), label, 56);
    return button;
}

Engine::Text* Localize(Engine::Text* text, const char* key) {
    if (text) text->gameObject()->AddComponent<Engine::LocalizedText>()->SetEntry("Texts", key);
    return text;
}

// The first text found in the button's hierarchy counts as its label. A null button, or one
// without a text, is returned unchanged.
Engine::Button* Localize(Engine::Button* button, const char* key) {
    if (button)
        if (auto* label = button->gameObject()->GetComponentInChildren<Engine::Text>(true)) Localize(label, key);
    return button;
}

}  // namespace TulverminkRemaster::Scenes::UIBuild
