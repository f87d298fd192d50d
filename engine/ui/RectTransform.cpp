/*
 * Works out where a UI rect lands on the screen from its anchors, pivot, offset and scale.
 * ComputePlacement climbs the parents until it reaches a root canvas or an object without a parent
 * rect, and PlaceIn then applies one level at a time on the way back down. Nothing is cached, so a
 * read after a setter is current but costs more the deeper the object lies. SetPosition and
 * SetSizeWithCurrentAnchors solve PlaceIn's equations backwards and must change along with it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Rect RectTransform::Placement::ScreenRect() const {
    // A negative scale swaps the corners, and FromCorners puts them in order: a pivot at x 200,
    // scale -1 and a rect from 0 to 100 give x 100 and width 100.
    return Rect::FromCorners(pivotPoint + Mul(scale, rect.min()), pivotPoint + Mul(scale, rect.max()));
}

RectTransform* RectTransform::CreateObject(std::string name, RectTransform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->gameObject()->scene() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent);
    return rt;
}

Vector3 RectTransform::localScale() const { return transform()->localScale(); }
void RectTransform::SetLocalScale(Vector3 s) { transform()->SetLocalScale(s); }

RectTransform::Placement RectTransform::ScreenPlacement() {
    const Vector2 size = Canvas::ScreenSize();
    // The pivot is the screen's centre: 800 by 600 gives the point (400, 300) and a rect starting
    // at (-400, -300).
    return {size * 0.5f, {1, 1}, Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y)};
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
    const Vector2 parentSize = parent.rect.size();
    const Vector2 anchorLow = parent.rect.min() + Mul(_anchorMin, parentSize);
    const Vector2 anchorHigh = parent.rect.min() + Mul(_anchorMax, parentSize);
    // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give 380; with equal anchors
    // the size is sizeDelta itself.
    const Vector2 size = (anchorHigh - anchorLow) + _sizeDelta;
    const Vector2 pivotLocal = anchorLow + Mul(anchorHigh - anchorLow, _pivot) + _anchoredPosition;
    const Vector3 s = localScale();
    Placement p;
    p.scale = Mul(parent.scale, {s.x, s.y});
    // Only the parent's scale moves the pivot. The object's own scale goes into p.scale, so it
    // grows the rect around a pivot that stays put.
    p.pivotPoint = parent.pivotPoint + Mul(parent.scale, pivotLocal);
    p.rect = Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
    return p;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    // Only the direct parent is asked, so a plain object in between cuts the rect off from any
    // rect higher up.
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Placement RectTransform::ParentPlacement() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->ComputePlacement() : ScreenPlacement();
}

RectTransform::Placement RectTransform::ComputePlacement() const {
    // A root canvas is driven by the screen whatever its own values say.
    if (const Canvas* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return ScreenPlacement();
    return PlaceIn(ParentPlacement());
}

Rect RectTransform::rect() const { return ComputePlacement().rect; }
Rect RectTransform::screenRect() const { return ComputePlacement().ScreenRect(); }
Vector2 RectTransform::position() const { return ComputePlacement().pivotPoint; }

void RectTransform::SetPosition(Vector2 point) {
    if (const Canvas* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
    const Placement parent = ParentPlacement();
    const Vector2 parentSize = parent.rect.size();
    const Vector2 anchorLow = parent.rect.min() + Mul(_anchorMin, parentSize);
    const Vector2 anchorHigh = parent.rect.min() + Mul(_anchorMax, parentSize);
    const Vector2 reference = anchorLow + Mul(anchorHigh - anchorLow, _pivot);
    bool unsolvable = false;
    // With a parent scale of 2, its pivot at 400 and a reference of 0, the point 500 gives (500 -
    // 400) / 2 = 50.
    if (parent.scale.x != 0.0f)
        _anchoredPosition.x = (point.x - parent.pivotPoint.x) / parent.scale.x - reference.x;
    else
        unsolvable = true;
    if (parent.scale.y != 0.0f)
        _anchoredPosition.y = (point.y - parent.pivotPoint.y) / parent.scale.y - reference.y;
    else
        unsolvable = true;
    if (unsolvable)
        Debug::LogWarning("RectTransform.SetPosition on '" + gameObject()->name() +
                          "': the parent chain has scale 0 on an axis, which keeps its position");
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Anchors 0 and 1 in a parent 400 wide turn a size of 300 into a sizeDelta of -100. With
    // anchors apart, the size changes again when the parent is resized later.
    const Vector2 parentSize = ParentPlacement().rect.size();
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
}

// The conditional yields a Transform*, so this picks the overload below and does not call itself.
void RectTransform::SetParent(RectTransform* parent) { SetParent(parent ? parent->transform() : nullptr); }
void RectTransform::SetParent(Transform* parent) { transform()->SetParent(parent, false); }

int RectTransform::GetSiblingIndex() const { return transform()->GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) { transform()->SetSiblingIndex(index); }
void RectTransform::SetAsLastSibling() { transform()->SetAsLastSibling(); }
void RectTransform::SetAsFirstSibling() { transform()->SetAsFirstSibling(); }

}  // namespace Engine
