/*
 * Keeps the on/off flag and passes each change to the subclass's animation and the event's
 * subscribers.
 */
#include "UI/Components/UIToggle.h"

namespace TulverminkRemaster::UI {

// There is no test for a change: setting on twice plays the animation twice.
void UIToggle::SetToggleOn(bool triggerEvent) {
    _toggleStatus = true;
    ToggleSetToOnAnim();
    if (triggerEvent) ToggleClicked.Invoke(true);
}

void UIToggle::SetToggleOff(bool triggerEvent) {
    _toggleStatus = false;
    ToggleSetToOffAnim();
    if (triggerEvent) ToggleClicked.Invoke(false);
}

void UIToggle::PressToggle() {
    _toggleStatus = !_toggleStatus;
    ToggleClicked.Invoke(_toggleStatus);
    if (_toggleStatus)
        ToggleSetToOnAnim();
    else
        ToggleSetToOffAnim();
}

}  // namespace TulverminkRemaster::UI
