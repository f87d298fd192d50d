#pragma once
#include "UI/UIAnimations/IUIPanelAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace TulverminkRemaster::UI {

// A white flash that fades: the show calls back at once; the hide sets the image opaque white and
// fades it out over the heal fade duration, instant or not, calling back at the end.
class UIHealScreenAnim : public Engine::Component, public IUIPanelAnimation {
public:
    void SetImage(Engine::Image* image);

    void ShowAnimation(Action callback, bool isInstant) override;
    void HideAnimation(Action callback, bool isInstant) override;

private:
    Engine::Ref<Engine::Image> _healScreenImage;
};

}  // namespace TulverminkRemaster::UI
