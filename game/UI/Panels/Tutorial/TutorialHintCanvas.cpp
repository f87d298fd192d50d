/*
 * Creates the shared building blocks of the tutorial hints: a canvas under the hint's object, then
 * bare anchors and images placed on it. BuildCanvas comes first, since the other two need its
 * result as parent.
 */
#include "UI/Panels/Tutorial/TutorialHintCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::UI::TutorialHint {

Engine::RectTransform* BuildCanvas(Engine::Component& owner) {
    // Created in the owner's own scene, then parented to the owner.
    Engine::GameObject* go = Engine::GameObject::Create("HintCanvas", owner.gameObject()->scene());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetParent(owner.transform());
    go->AddComponent<Engine::Canvas>()->SetSortOrder(SortOrder);
    return rect;
}

Engine::RectTransform* MakeAnchor(const std::string& name, Engine::RectTransform& canvas, Engine::Vector2 offset) {
    Engine::RectTransform* rect = Engine::RectTransform::CreateObject(name, &canvas);
    // Zero size: the anchor only marks a position for the tweens to read.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition(offset);
    return rect;
}

Engine::Image* MakeImage(const std::string& name, Engine::RectTransform& canvas, Engine::Vector2 offset,
                         Engine::Vector2 size) {
    Engine::RectTransform* rect = Engine::RectTransform::CreateObject(name, &canvas);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    // Otherwise the hand or arrow could take the very tap or swipe it is demonstrating.
    image->SetRaycastTarget(false);
    // No sprite is set yet; that is left to the caller.
    return image;
}

}  // namespace TulverminkRemaster::UI::TutorialHint
