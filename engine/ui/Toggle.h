#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// An on/off switch: a click flips it. onValueChanged carries the new state and is raised by a
// click and by SetIsOn, only when the state changes, and never by SetIsOnWithoutNotify.
class Toggle final : public Selectable {
public:
    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }
    UIEvent<bool>& onValueChanged() { return _onValueChanged; }

protected:
    bool HandlesClick() const override { return true; }
    void OnPointerClick() override { SetIsOn(!_isOn); }

private:
    bool _isOn = false;
    UIEvent<bool> _onValueChanged;
};

}  // namespace Engine
