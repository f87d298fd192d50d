#pragma once
#include "UI/UIAnimations/IUIPanelAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace TulverminkRemaster::UI {

// Parts of a panel that fly in from the screen edges to the centre and back out. Each part is a
// full-screen container with a centre pivot, so the centre point places it over the screen and an
// edge point puts it fully off-screen. The callback is timed, not tied to the tweens: it comes the
// movement's duration after the call (instant: before the call returns) and dies with the panel.
class UIEscapeToEdgesAnim : public Engine::Component, public IUIPanelAnimation {
public:
    void SetParts(Engine::RectTransform* top, Engine::RectTransform* bottom, Engine::RectTransform* left,
                  Engine::RectTransform* right);

    void ShowAnimation(Action callback, bool isInstant) override;
    void HideAnimation(Action callback, bool isInstant) override;
    virtual void PrepareForShowAnimation();
    virtual void PrepareForHideAnimation();

private:
    void RunCallback(Action callback, bool isInstant, float duration);

    Engine::Ref<Engine::RectTransform> _topPanelTransform;
    Engine::Ref<Engine::RectTransform> _bottomPanelTransform;
    Engine::Ref<Engine::RectTransform> _leftPanelTransform;
    Engine::Ref<Engine::RectTransform> _rightPanelTransform;
};

}  // namespace TulverminkRemaster::UI
