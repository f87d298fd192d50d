/*
 * Slides up to four panel parts between the off-screen points and the centre. Show and hide each
 * snap the parts to their starting points, start one tween per part with a shared duration and
 * ease, and then schedule the callback separately. The prepare methods are virtual, so a derived
 * animation can set up its own start pose in the same step.
 */
#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"

#include "UI/ScreenPositionReferenceManager.h"
#include "UI/UIAnimations/PanelMoves.h"
#include "UI/UISettings.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::UI {

namespace {
// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then. It is called unchecked because RunCallback has already turned
// empty ones away.
Engine::Task<> CallAfter(Action callback, double seconds) {
    co_await Engine::WaitSeconds(seconds);
    callback();
}
}  // namespace

void UIEscapeToEdgesAnim::SetParts(Engine::RectTransform* top, Engine::RectTransform* bottom,
                                   Engine::RectTransform* left, Engine::RectTransform* right) {
    _topPanelTransform = top;
    _bottomPanelTransform = bottom;
    _leftPanelTransform = left;
    _rightPanelTransform = right;
}

void UIEscapeToEdgesAnim::PrepareForShowAnimation() {
    PlaceAt(_topPanelTransform, ScreenPoints::Top());
    PlaceAt(_bottomPanelTransform, ScreenPoints::Bottom());
    PlaceAt(_leftPanelTransform, ScreenPoints::Left());
    PlaceAt(_rightPanelTransform, ScreenPoints::Right());
}

// All parts share the centre point, which is where a finished show leaves them.
void UIEscapeToEdgesAnim::PrepareForHideAnimation() {
    const Engine::Vector2 center = ScreenPoints::Center();
    PlaceAt(_topPanelTransform, center);
    PlaceAt(_bottomPanelTransform, center);
    PlaceAt(_leftPanelTransform, center);
    PlaceAt(_rightPanelTransform, center);
}

void UIEscapeToEdgesAnim::ShowAnimation(Action callback, bool isInstant) {
    // Resets the parts even if they are midway, so the show starts from the edges each time. On a
    // 1920 by 1080 screen the top part goes from (960, 1620) to (960, 540).
    PrepareForShowAnimation();
    const UISettings& settings = UISettings::Current();
    const float d = settings.EscapeToEdgesPanelAnimationDuration();
    const Engine::Ease e = settings.EscapeToEdgesPanelAnimationEase();
    const Engine::Vector2 center = ScreenPoints::Center();
    MovePart(_topPanelTransform, center, d, e, isInstant);
    MovePart(_leftPanelTransform, center, d, e, isInstant);
    MovePart(_rightPanelTransform, center, d, e, isInstant);
    // The bottom part starts one and a half screen heights away, so it covers more distance than
    // the top one in the same time.
    MovePart(_bottomPanelTransform, center, d, e, isInstant);
    // Runs last so that an instant callback finds the parts already at the centre. It does not
    // depend on the parts: with none assigned, the callback still comes.
    RunCallback(std::move(callback), isInstant, d);
}

void UIEscapeToEdgesAnim::HideAnimation(Action callback, bool isInstant) {
    PrepareForHideAnimation();
    const UISettings& settings = UISettings::Current();
    const float d = settings.EscapeToEdgesPanelAnimationDuration();
    const Engine::Ease e = settings.EscapeToEdgesPanelAnimationEase();
    MovePart(_topPanelTransform, ScreenPoints::Top(), d, e, isInstant);
    MovePart(_leftPanelTransform, ScreenPoints::Left(), d, e, isInstant);
    MovePart(_rightPanelTransform, ScreenPoints::Right(), d, e, isInstant);
    MovePart(_bottomPanelTransform, ScreenPoints::Bottom(), d, e, isInstant);
    RunCallback(std::move(callback), isInstant, d);
}

// Uses the shared delay helper when there is one, and otherwise starts CallAfter as a routine on
// this component with the same duration.
void UIEscapeToEdgesAnim::RunCallback(Action callback, bool isInstant, float duration) {
    if (!callback) return;
    if (isInstant) {
        callback();
        return;
    }
    // Owned by this panel: a scene change that removes the panel drops the callback with it.
    if (Utilities::UtilitiesMono* delayed = Utilities::UtilitiesMono::Instance())
        delayed->DoSomethingDelayed(std::move(callback), duration, this);
    else
        Engine::Routines::Start(*this, &CallAfter, std::move(callback), static_cast<double>(duration));
}

}  // namespace TulverminkRemaster::UI
