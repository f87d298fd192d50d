#pragma once
#include "UI/Action.h"

namespace TulverminkRemaster::UI {

// A panel's open and close movement. Each call brings the panel's visuals to their shown (or
// hidden) pose and runs `callback` once at the end; with `isInstant` the end pose is reached at
// once and, unless the animation says otherwise, the callback runs before the call returns.
class IUIPanelAnimation {
public:
    virtual ~IUIPanelAnimation() = default;
    virtual void ShowAnimation(Action callback, bool isInstant) = 0;
    virtual void HideAnimation(Action callback, bool isInstant) = 0;
};

}  // namespace TulverminkRemaster::UI
