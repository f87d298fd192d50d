/*
 * Stores the state before raising the event, so listeners read the new value.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    _onValueChanged.Invoke(on);
}

}  // namespace Engine
