/*
 * Slides a panel between the screen centre and a point at the top or bottom. Showing and hiding
 * share Move, which places the panel at its start and then tweens it to the opposite end. One flag
 * picks the edge for both directions, so a panel leaves the way it came.
 */
#include "UI/UIAnimations/UISlideToScreen.h"

#include "UI/ScreenPositionReferenceManager.h"
#include "UI/UIAnimations/PanelMoves.h"
#include "UI/UISettings.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::UI {

void UISlideToScreen::SetPanel(Engine::RectTransform* panel, bool topToScreen) {
    _panelTransform = panel;
    _topToScreen = topToScreen;
}

void UISlideToScreen::PrepareForShowAnimation() {
    PlaceAt(_panelTransform, _topToScreen ? ScreenPoints::Top() : ScreenPoints::Bottom());
}

void UISlideToScreen::PrepareForHideAnimation() { PlaceAt(_panelTransform, ScreenPoints::Center()); }

void UISlideToScreen::ShowAnimation(Action callback, bool isInstant) { Move(true, std::move(callback), isInstant); }
void UISlideToScreen::HideAnimation(Action callback, bool isInstant) { Move(false, std::move(callback), isInstant); }

void UISlideToScreen::Move(bool show, Action callback, bool isInstant) {
    if (show)
        PrepareForShowAnimation();
    else
        PrepareForHideAnimation();
    const UISettings& settings = UISettings::Current();
    // With _topToScreen false, a show runs from Bottom to Center and a hide from Center to Bottom.
    const Engine::Vector2 end = show ? ScreenPoints::Center() : (_topToScreen ? ScreenPoints::Top() : ScreenPoints::Bottom());
    const Engine::Ease ease = show ? settings.SlideAnimationOpenEase() : settings.SlideAnimationCloseEase();
    // No panel means no tween, so the callback is run here instead.
    if (!_panelTransform) {
        if (callback) callback();
        return;
    }
    Engine::Tween tween = MovePart(_panelTransform, end, settings.SlideAnimationDuration(), ease, false);
    if (callback) tween.OnComplete(std::move(callback));
    if (isInstant) tween.Complete();
}

}  // namespace TulverminkRemaster::UI
