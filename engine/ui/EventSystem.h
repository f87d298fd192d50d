#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace Engine {

class Image;
class Selectable;
class Slider;

// Delivers this frame's touches to the UI, in the Input phase right after the touches are read.
// It only reads Input: every touch stays visible to everything else that reads it.
//
// A touch going down hits the topmost raycast-target Image under it (UITree::Raycast). The control
// it presses is the nearest click-handling control (Button, Toggle) on that object or above it,
// and the nearest slider there is the one it drags. A click is the touch going up over the same
// control it went down on, and reaches it only if it is then interactable, enabled and active. A
// drag moves an interactable, draggable slider to the touch's x along its rect while the touch is
// down. A canceled touch clicks nothing.
//
// Only the current event system works: the first enabled one; when it goes, the next enabled one
// takes over.
class EventSystem final : public Component {
public:
    // How far, in UI units, a press may move on a list and still be a click.
    static constexpr float DragThreshold = 10.0f;

    ~EventSystem() override;

    static EventSystem* current();

    // The control a click at `screenPoint` would reach, whether interactable or not; null when the
    // point hits no image or the image has no clickable control at or above it.
    static Selectable* ClickTargetAt(Vector2 screenPoint);
    // The slider (or other dragged control) a touch going down at `screenPoint` would hold.
    static Selectable* DragTargetAt(Vector2 screenPoint);

    // Test drivers that tap like a player would: the hit test must find `control` at the centre of
    // its rect, so a covered control cannot be clicked. True when the click reached the control.
    // Like touches, they work only through the current event system.
    bool Click(Selectable& control);
    // Presses the slider at the point of `value` along its rect and drags it there; the value is
    // set exactly (as a drag to that point would set it, without pixel rounding). True when the
    // hit test found the slider and it moved or could have moved (interactable and draggable).
    bool Drag(Slider& slider, float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        int fingerId;
        Ref<Selectable> press;
        Ref<Selectable> drag;
        Vector2 downAt;
    };

    static void RunInputPhase();
    static void ResetForTests();
    static Selectable* ClickHandlerAbove(const Image* hit);
    static Selectable* DragHandlerAbove(const Image* hit);

    void Process(const std::vector<Touch>& touches);
    void Wheel(Vector2 screenPoint, float notches);
    // Drops the press once a list under it has been dragged past the threshold.
    void CancelPressIfDragged(Pointer& p, Vector2 at);
    void Down(const Touch& touch);
    void Move(const Touch& touch);
    void Up(const Touch& touch, bool canceled);
    Pointer* Find(int fingerId);
    void Forget(int fingerId);

    std::vector<Pointer> _pointers;
};

}  // namespace Engine
