#pragma once
#include <cstdint>
#include <vector>

#include "UI/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Selectable;
}

namespace TulverminkRemaster::UI {

class IUIPanelAnimation;

// The part of every panel that does not depend on its data record: the authored flags, the
// controls it switches, the screen hooks and the open and close animations.
//
// Each ShowAnimation and HideAnimation starts a new transition. A completion runs only while its
// transition is the panel's latest one, so a show cancels a close still pending on the same panel
// (and a hide a pending show): the caller's callback, whatever the manager does after it and the
// ScreenOpened / ScreenClosed hook are all dropped once a newer transition has begun. Running
// tweens are left alone.
class UIPanelBase : public Engine::Component {
public:
    bool IsPopup() const { return _isPopup; }
    void SetIsPopup(bool isPopup) { _isPopup = isPopup; }
    bool IsOpenByDefault() const { return _isOpenByDefault; }
    void SetIsOpenByDefault(bool isOpenByDefault) { _isOpenByDefault = isOpenByDefault; }

    // Controls that MakeInteractable and MakeNonInteractable leave alone.
    void SetIgnoredSelectables(const std::vector<Engine::Selectable*>& selectables);
    void AddIgnoredSelectable(Engine::Selectable* selectable);

    // The controls collected by the last Initialize, in the order found.
    const std::vector<Engine::Ref<Engine::Selectable>>& Selectables() const { return _selectables; }
    // A new list of the collected controls that are not ignored (and still exist), in collected order.
    std::vector<Engine::Selectable*> SelectablesExceptIgnored() const;

    // The animation that opens and closes the panel. Null is reported as an error and the panel
    // then opens and closes at once.
    virtual IUIPanelAnimation* OpenCloseAnimation() = 0;

    // Collects every selectable control on this object and its descendants that is active now;
    // controls on inactive objects are not collected.
    virtual void Initialize();

    virtual void ScreenOpened() {}
    virtual void ScreenClosed() {}
    virtual void ScreenOpening() {}
    virtual void ScreenClosing() {}

    // ScreenOpening, then the open animation; at its end `callback` (if any), then ScreenOpened.
    virtual void ShowAnimation(Action callback, bool isInstant);
    // ScreenClosing, then the close animation; at its end `callback` (if any), then ScreenClosed.
    virtual void HideAnimation(Action callback, bool isInstant);

    void MakeInteractable() { SetInteractable(true); }
    void MakeNonInteractable() { SetInteractable(false); }

    // Transitions started so far; the latest one is the only one whose completion still runs.
    std::uint64_t TransitionCount() const { return _transitionCount; }

protected:
    UIPanelBase() = default;

private:
    void SetInteractable(bool on);
    bool IsIgnored(const Engine::Selectable* selectable) const;
    void RunAnimation(bool show, Action callback, bool isInstant);

    bool _isPopup = false;
    bool _isOpenByDefault = false;
    std::vector<Engine::Ref<Engine::Selectable>> _ignoredSelectables;
    std::vector<Engine::Ref<Engine::Selectable>> _selectables;
    std::uint64_t _transitionCount = 0;
};

}  // namespace TulverminkRemaster::UI
