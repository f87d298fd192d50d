#pragma once
#include <string>

#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;
class VerticalLayout;

// Made by Create. A vertical list seen through its own rect, the viewport, which clips drawing and hits (it holds
// a RectMask and a clear raycast-target Image, so a drag between rows still scrolls). Its content
// is a child rect along the viewport's top edge and full width, with a VerticalLayout that fits its
// height to the rows; rows go under content().
//
// The position is how far the content is scrolled up, in UI units: 0 shows its top, and it is
// kept in [0, content height - viewport height] (0 when it fits), with no overshoot, and clamped
// again whenever the content shrinks (at each layout pass). A press that moves more than
// EventSystem::DragThreshold scrolls the list and clicks nothing under it; a shorter one is a
// click. The mouse wheel scrolls the list under the pointer.
class ScrollList final : public Selectable {
public:
    // UI units one notch of the mouse wheel scrolls.
    static constexpr float WheelStep = 80.0f;

    // A list object named `name` under `parent` (its viewport: anchored, sized and placed by the
    // caller, 100 x 100 at the parent's centre as made) with its content and layout, ready at once
    // even under an inactive parent.
    static ScrollList* Create(RectTransform& parent, std::string name = "ScrollList");

    ~ScrollList() override;

    RectTransform* content() const { return _content; }
    VerticalLayout* layout() const { return _layout; }
    RectTransform* viewport() const;

    float position() const { return _position; }
    void SetPosition(float position);
    float maxPosition() const;
    // 0 at the top, 1 at the bottom; 0 when the content fits.
    float normalizedPosition() const;
    void SetNormalizedPosition(float t);

protected:
    bool HandlesDrag() const override { return true; }
    bool DragCancelsClick() const override { return true; }
    void OnPointerDrag(Vector2 screenPoint) override;
    void OnPointerDragEnd() override { _held = false; }
    bool HandlesScroll() const override { return true; }
    void OnPointerScroll(float notches) override;

private:
    static void ClampAll();
    // Puts the content where the position says.
    void Apply();

    RectTransform* _content = nullptr;
    VerticalLayout* _layout = nullptr;
    float _position = 0;
    bool _held = false;
    bool _dragging = false;
    Vector2 _pressAt{};
    float _positionAtPress = 0;
};

// Scrolls `list` by `dy` UI units (positive shows what lies further down), as a drag of the
// content upwards by `dy` would; the result is clamped. Like a finger, it needs the hit test to
// reach the list at its viewport's centre and the list to be interactable; false otherwise.
bool Scroll(ScrollList& list, float dy);
// The list's position, 0 at the top and 1 at the bottom.
float NormalizedPosition(const ScrollList& list);

}  // namespace Engine
