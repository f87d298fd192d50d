#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine {

class RectTransform;

// A control the player can use. `interactable` is the switch panels turn on and off; a control
// responds to the pointer only while it is interactable, enabled and active in the hierarchy.
// The pointer reaches a control through a raycast-target Image on its object or below it.
class Selectable : public Component {
public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Interactable, enabled and active in the hierarchy.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }

    // The RectTransform on the same object, or null.
    RectTransform* rectTransform() const;

protected:
    // Pointer handling, called by the EventSystem once it has found this control.
    virtual bool HandlesClick() const { return false; }
    // Only called while IsInteractable.
    virtual void OnPointerClick() {}
    virtual bool HandlesDrag() const { return false; }
    // The pointer is pressed or moved to `screenPoint` while this control holds it.
    virtual void OnPointerDrag(Vector2 /*screenPoint*/) {}
    // The touch that held this control for dragging ended or was cancelled; called once per touch.
    virtual void OnPointerDragEnd() {}
    // A dragged control that, once the touch has moved more than EventSystem::DragThreshold,
    // takes the touch from the control it was pressed on, so that no click follows (a list).
    virtual bool DragCancelsClick() const { return false; }
    // Takes the mouse wheel over it; `notches` is positive for a wheel turned away from the player.
    virtual bool HandlesScroll() const { return false; }
    virtual void OnPointerScroll(float /*notches*/) {}

private:
    friend class EventSystem;
    bool _interactable = true;
};

}  // namespace Engine
