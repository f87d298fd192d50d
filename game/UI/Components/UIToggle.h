#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace TulverminkRemaster::UI {

// An on/off switch; off when made. Its look is the subclass's.
class UIToggle : public Engine::Component {
public:
    // Raised with the new state.
    Engine::Event<bool> ToggleClicked;

    bool ToggleStatus() const { return _toggleStatus; }
    // State on, the on animation, then (with triggerEvent) ToggleClicked(true).
    void SetToggleOn(bool triggerEvent);
    void SetToggleOff(bool triggerEvent);
    // Bound to the toggle's own click: flips, raises ToggleClicked with the new state, then plays
    // the animation of the state the subscribers left it in.
    void PressToggle();
    void RemoveAllListeners() { ToggleClicked.Clear(); }

protected:
    virtual void ToggleSetToOnAnim() = 0;
    virtual void ToggleSetToOffAnim() = 0;

    bool _toggleStatus = false;
};

}  // namespace TulverminkRemaster::UI
