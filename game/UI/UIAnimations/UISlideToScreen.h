#pragma once
#include "UI/UIAnimations/IUIPanelAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {

// A full-screen panel sliding in from above (or below) to the centre, and back out the same way.
// The callback runs when the move completes.
class UISlideToScreen : public Engine::Component, public IUIPanelAnimation {
public:
    void SetPanel(Engine::RectTransform* panel, bool topToScreen);

    void ShowAnimation(Action callback, bool isInstant) override;
    void HideAnimation(Action callback, bool isInstant) override;
    void PrepareForShowAnimation();
    void PrepareForHideAnimation();

private:
    void Move(bool show, Action callback, bool isInstant);

    bool _topToScreen = true;
    Engine::Ref<Engine::RectTransform> _panelTransform;
};

}  // namespace TulverminkRemaster::UI
