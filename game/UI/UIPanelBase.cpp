/*
 * Keeps the list of controls a panel switches on and off, and drives its open and close
 * transitions. Initialize fills the list that SetInteractable and SelectablesExceptIgnored later
 * walk, both passing over dead references and ignored controls. Showing and hiding share
 * RunAnimation, which numbers each transition so that a late completion can tell whether it is
 * still current.
 */
#include "UI/UIPanelBase.h"

#include <algorithm>
#include <utility>

#include "UI/UIAnimations/IUIPanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"

namespace TulverminkRemaster::UI {

void UIPanelBase::SetIgnoredSelectables(const std::vector<Engine::Selectable*>& selectables) {
    _ignoredSelectables.clear();
    for (Engine::Selectable* s : selectables) AddIgnoredSelectable(s);
}

void UIPanelBase::AddIgnoredSelectable(Engine::Selectable* selectable) {
    if (selectable) _ignoredSelectables.emplace_back(selectable);
}

bool UIPanelBase::IsIgnored(const Engine::Selectable* selectable) const {
    return std::any_of(_ignoredSelectables.begin(), _ignoredSelectables.end(),
                       [selectable](const Engine::Ref<Engine::Selectable>& r) { return r.Get() == selectable; });
}

std::vector<Engine::Selectable*> UIPanelBase::SelectablesExceptIgnored() const {
    std::vector<Engine::Selectable*> out;
    for (const auto& r : _selectables)
        if (Engine::Selectable* s = r.Get(); s && !IsIgnored(s)) out.push_back(s);
    return out;
}

void UIPanelBase::Initialize() {
    // Clearing first lets a repeated call rebuild the list without listing a control twice.
    _selectables.clear();
    for (Engine::Selectable* s : gameObject()->GetComponentsInChildren<Engine::Selectable>(false))
        _selectables.emplace_back(s);
}

void UIPanelBase::SetInteractable(bool on) {
    // Ignored controls are tested here and not at collection, so the ignore list may change before
    // or after Initialize.
    for (const auto& r : _selectables)
        if (Engine::Selectable* s = r.Get(); s && !IsIgnored(s)) s->SetInteractable(on);
}

void UIPanelBase::ShowAnimation(Action callback, bool isInstant) { RunAnimation(true, std::move(callback), isInstant); }

void UIPanelBase::HideAnimation(Action callback, bool isInstant) { RunAnimation(false, std::move(callback), isInstant); }

void UIPanelBase::RunAnimation(bool show, Action callback, bool isInstant) {
    // Counted before the hooks run: if a show takes 1 and a hide then takes 2, the show's
    // completion finds 2 and stops.
    const std::uint64_t transition = ++_transitionCount;
    if (show)
        ScreenOpening();
    else
        ScreenClosing();
    // The completion may come frames later, after the panel's scene is gone or after a newer
    // transition began; then it does nothing.
    Action done = [self = Engine::Ref<UIPanelBase>(this), transition, show, callback = std::move(callback)] {
        UIPanelBase* panel = self.Get();
        if (!panel || panel->_transitionCount != transition) return;
        if (callback) callback();
        // The callback may have destroyed the panel or begun another transition, so both are
        // tested again before the hook.
        if (!self.IsAlive() || panel->_transitionCount != transition) return;
        if (show)
            panel->ScreenOpened();
        else
            panel->ScreenClosed();
    };
    IUIPanelAnimation* animation = OpenCloseAnimation();
    if (!animation) {
        Engine::Debug::LogError("A panel has no open/close animation; it is shown and hidden at once");
        // The callback and the closing hook run before this method returns, even when isInstant is
        // false.
        done();
        return;
    }
    if (show)
        animation->ShowAnimation(std::move(done), isInstant);
    else
        animation->HideAnimation(std::move(done), isInstant);
}

}  // namespace TulverminkRemaster::UI
