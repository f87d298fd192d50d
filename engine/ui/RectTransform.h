#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Transform;

// The rectangle of a UI object, beside its Transform (which still holds the hierarchy, the local
// scale and the rotation). The rect is placed inside the parent's rect: the anchors are fractions
// of the parent's rect, the pivot a fraction of this rect, anchoredPosition the pivot's offset from
// the anchors' reference point and sizeDelta what the size adds to the distance between the
// anchors. Screen values are in pixels, origin bottom left, y up. A root canvas covers the screen;
// a UI object whose parent has no RectTransform is placed inside the screen as well.
//
// Rects are axis-aligned: the Transform's rotation is left to drawing and plays no part here.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // Where a rect lands on the screen: the pivot's screen point, the scale of the chain down to
    // it and its unscaled rect relative to the pivot.
    struct Placement {
        Vector2 pivotPoint{};
        Vector2 scale{1, 1};
        Rect rect{};  // local, relative to the pivot, before scaling
        Rect ScreenRect() const;
    };

    // A new object named `name` with a RectTransform, under `parent` (at the root of the active
    // scene when null) with its local values as made.
    static RectTransform* CreateObject(std::string name, RectTransform* parent = nullptr);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v) { _pivot = v; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }
    // The Transform's local scale; x and y scale the rect.
    Vector3 localScale() const;
    void SetLocalScale(Vector3 s);

    // This rect relative to its own pivot, unscaled.
    Rect rect() const;
    // This rect on the screen, after the scales down the chain.
    Rect screenRect() const;
    // The pivot's point on the screen: the object's world position in the UI.
    Vector2 position() const;
    // Moves the pivot to `point` on the screen by solving anchoredPosition under the parent's
    // placement (the inverse of position()). An axis whose parent chain has scale 0 cannot be
    // solved: it keeps its value, with a warning. A root canvas follows the screen and is left as is.
    void SetPosition(Vector2 point);
    Placement ComputePlacement() const;
    // This rect placed inside a parent placed at `parent`.
    Placement PlaceIn(const Placement& parent) const;
    // The screen, as a root canvas places its children.
    static Placement ScreenPlacement();

    // Makes the size along `axis` `size` pixels under the current anchors; the other axis keeps its size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetWidth(float width) { SetSizeWithCurrentAnchors(Axis::Horizontal, width); }
    void SetHeight(float height) { SetSizeWithCurrentAnchors(Axis::Vertical, height); }

    // The parent's RectTransform, or null when the parent is not a UI object or there is none.
    RectTransform* parentRect() const;
    // Moves the object under `parent` keeping its local values (anchors, pivot, position, size,
    // scale and rotation), so the same values place it inside the new parent's rect.
    void SetParent(RectTransform* parent);
    void SetParent(Transform* parent);

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Later siblings draw on top of earlier ones.
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    // The rect of the parent that this rect is placed in.
    Placement ParentPlacement() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{};
    Vector2 _sizeDelta{100, 100};
};

}  // namespace Engine
