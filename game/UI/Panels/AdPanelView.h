#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::UI {

// The ad panel object's one component: it fills the slot it is placed in with a banner image and
// a label, built when it wakes, as the authored object holds only their values.
class AdPanelView final : public Engine::Component {
public:
    void Awake() override;

    template <class V>
    void VisitFields(V& v) {
        v("_bannerSprite", _bannerSprite);
        v("_labelText", _labelText);
    }

    const Engine::AssetReference& BannerSprite() const { return _bannerSprite; }
    const std::string& LabelText() const { return _labelText; }

private:
    Engine::AssetReference _bannerSprite;
    std::string _labelText;
};

// Registers AdPanelView with the component factory (once).
void RegisterAdPanelComponents();

}  // namespace TulverminkRemaster::UI
