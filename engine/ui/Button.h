#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// Raises onClick when the pointer goes down and up on it while it is interactable.
class Button final : public Selectable {
public:
    UIEvent<>& onClick() { return _onClick; }

protected:
    bool HandlesClick() const override { return true; }
    void OnPointerClick() override { _onClick.Invoke(); }

private:
    UIEvent<> _onClick;
};

}  // namespace Engine
