#pragma once
#include "UI/UIAnimations/IUIPanelAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class Transform;
}

namespace TulverminkRemaster::UI {

// A popup growing from nothing over a dimmed screen, and shrinking away. The callback runs when
// the scale tween completes; the dim, when there is one, fades beside it.
class UIPopupAnimation : public Engine::Component, public IUIPanelAnimation {
public:
    void SetParts(Engine::Transform* popup, Engine::Image* screenDim);

    void ShowAnimation(Action callback, bool isInstant) override;
    void HideAnimation(Action callback, bool isInstant) override;
    void PrepareForShowAnimation();
    void PrepareForHideAnimation();

private:
    Engine::Ref<Engine::Transform> _popupTransform;
    Engine::Ref<Engine::Image> _screenDim;
};

}  // namespace TulverminkRemaster::UI
