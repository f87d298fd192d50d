/*
 * Builds the content of an ad slot when its object wakes: a root stretched over its parent, then
 * an image and a label stretched over the root. The authored sprite and text are read just then,
 * so they must be filled in before Awake.
 */
#include "UI/Panels/AdPanelView.h"

#include "engine/content/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {
// Anchors on the parent's corners with a zero size delta give the parent's size and follow it when
// it changes. Returns its argument so calls can be chained.
Engine::RectTransform* Fill(Engine::RectTransform* rect) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}
}  // namespace

void AdPanelView::Awake() {
    Engine::RectTransform* root = gameObject()->GetComponent<Engine::RectTransform>();
    if (!root) root = gameObject()->AddComponent<Engine::RectTransform>();
    Fill(root);
    auto* banner = Fill(Engine::RectTransform::CreateObject("Banner", root))->gameObject()->AddComponent<Engine::Image>();
    banner->SetSprite(_bannerSprite);
    banner->SetRaycastTarget(false);
    auto* label = Fill(Engine::RectTransform::CreateObject("Label", root))->gameObject()->AddComponent<Engine::Text>();
    label->SetText(_labelText);  // plain text: the label is authored, not markup
    label->SetFontSize(40);
}

void RegisterAdPanelComponents() {
    if (!Engine::ComponentFactory::IsRegistered("AdPanelView"))
        Engine::ComponentFactory::Register<AdPanelView>("AdPanelView");
}

}  // namespace TulverminkRemaster::UI
