#pragma once
#include "UI/UIAnimations/IUIPanelAnimation.h"

namespace TulverminkRemaster::UI {

// No movement at all: both operations run the callback at once. It holds no state, so a panel
// may hand out one shared object or a new one on each read.
class UINoAnimation final : public IUIPanelAnimation {
public:
    void ShowAnimation(Action callback, bool isInstant) override;
    void HideAnimation(Action callback, bool isInstant) override;
};

}  // namespace TulverminkRemaster::UI
