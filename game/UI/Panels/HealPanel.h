#pragma once
#include "UI/Panels/HealPanelData.h"
#include "UI/Panels/HealPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace TulverminkRemaster::UI {

// The white flash over the screen when a run continues: shown at once, then hidden.
class HealPanel : public UIPanelSingleton<HealPanel, HealPanelData> {
public:
    using DummyDataGenerator = HealPanelDummyDataGenerator;

    // The authored animation, or none for the panel's own, which shows and hides at once.
    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    void SetHealImage(Engine::Image* image);
    Engine::Image* HealImage() const { return _healImage.Get(); }

    // The flash image turns opaque white.
    void InitializeScreen(const HealPanelData& panelData) override;

private:
    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::Image> _healImage;
};

}  // namespace TulverminkRemaster::UI
