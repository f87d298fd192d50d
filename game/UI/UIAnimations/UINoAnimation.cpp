/*
 * Finishes a panel's opening or closing at once: whatever isInstant says, a non-empty callback
 * runs before the call returns.
 */
#include "UI/UIAnimations/UINoAnimation.h"

namespace TulverminkRemaster::UI {

void UINoAnimation::ShowAnimation(Action callback, bool /*isInstant*/) {
    if (callback) callback();
}

void UINoAnimation::HideAnimation(Action callback, bool /*isInstant*/) {
    if (callback) callback();
}

}  // namespace TulverminkRemaster::UI
