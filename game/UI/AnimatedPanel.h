#pragma once
#include "UI/UIAnimations/IUIPanelAnimation.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"

namespace TulverminkRemaster::UI {

// A panel whose open and close movement is a component the scene gives it (a popup's
// UIPopupAnimation); until one is given it appears and goes at once.
template <class TSingleton, class TPanelData>
class AnimatedPanel : public UIPanelSingleton<TSingleton, TPanelData> {
public:
    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    // The movement must live on the panel's object, so it dies with the panel.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

protected:
    AnimatedPanel() = default;

private:
    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
};

}  // namespace TulverminkRemaster::UI
