/*
 * Walks the UI below the root canvases in two directions: forwards to list what is drawn,
 * backwards to find what a point hits. Both walks place children through PlaceChild, so they agree
 * on which objects are left out and where the others lie. The draw walk hands rotation and clip
 * down the recursion, while the hit walk tests each mask as it descends. They share one scratch
 * list of canvases, refilled at the start of each walk.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Kept between calls so that its capacity is reused. Since both walks refill it, neither may be
// started while the other is still looping over it.
std::vector<Canvas*>& Canvases() {
    static auto* v = [] {
        auto* made = new std::vector<Canvas*>();
        made->reserve(16);
        return made;
    }();
    return *v;
}

bool ZeroScale(const RectTransform::Placement& p) { return p.scale.x == 0.0f || p.scale.y == 0.0f; }

// The placement of a child below a parent placed at `parent`; false when the child is left out.
bool PlaceChild(const Transform* child, const RectTransform::Placement& parent, RectTransform::Placement& out) {
    const GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) return false;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->PlaceIn(parent);
    return !ZeroScale(out);
}

struct Clip {
    bool on = false;
    Rect rect{};
};

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that lie apart give a size of 0, not a negative one: 0..10 and 20..30 would otherwise
    // have a width of -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Masks(const GameObject* go) {
    const RectMask* mask = go->GetComponent<RectMask>();
    return mask && mask->enabled();
}

void AddGraphics(const GameObject* go, const RectTransform::Placement& p, float rotationZ, const Clip& clip,
                 std::vector<UITree::DrawItem>& out) {
    const Rect screen = p.ScreenRect();
    // One test serves all the object's graphics, since they share its rect. Those kept under a
    // mask carry the clip even when they lie wholly inside it.
    if (clip.on && !Overlaps(screen, clip.rect)) return;
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        auto* g = Detail::CastComponent<Graphic>(go->ComponentAt(i));
        if (g && g->enabled()) out.push_back({g, screen, p.scale, rotationZ, p.pivotPoint, clip.on, clip.rect});
    }
}

float LocalZ(const Transform* node) {
    // Most UI objects are not turned: skip the angle conversion for them.
    const Quaternion q = node->localRotation();
    // A rotation with no x, y or z part is the identity, whatever the sign of w.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    const float z = node->localEulerAngles().z;
    // Brings the angle into the range up to 180, so a small clockwise turn read as 350 becomes
    // -10.
    return z > 180.0f ? z - 360.0f : z;
}

void CollectBelow(const Transform* node, const RectTransform::Placement& p, float rotationZ, Clip clip,
                  std::vector<UITree::DrawItem>& out) {
    // Done before the object's own mask narrows the clip, so its own graphics are cut only by
    // masks above it. The clip is passed by value, so the narrowing reaches its children but not
    // its siblings.
    AddGraphics(node->gameObject(), p, rotationZ, clip, out);
    if (Masks(node->gameObject())) {
        const Rect own = p.ScreenRect();
        clip.rect = clip.on ? Intersect(clip.rect, own) : own;
        clip.on = true;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        const Transform* child = node->GetChild(i);
        RectTransform::Placement cp;
        // Turns add up along the chain: a child at -10 under a parent at 30 is drawn at 20.
        if (PlaceChild(child, p, cp)) CollectBelow(child, cp, rotationZ + LocalZ(child), clip, out);
    }
}

Image* HitOwn(const GameObject* go, const RectTransform::Placement& p, Vector2 point) {
    // Several images on one object draw in component order, so the last one is on top.
    Image* hit = nullptr;
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        auto* image = Detail::CastComponent<Image>(go->ComponentAt(i));
        if (image && image->enabled() && image->raycastTarget()) hit = image;
    }
    // The images share one rect, so the point is tested once, after the topmost has been picked.
    return hit && p.ScreenRect().Contains(point) ? hit : nullptr;
}

Image* HitBelow(const Transform* node, const RectTransform::Placement& p, Vector2 point) {
    // Nothing under a mask is hit outside it.
    if (Masks(node->gameObject()) && !p.ScreenRect().Contains(point)) return nullptr;
    // Front to back: the last child first, and an object after everything drawn over it.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        const Transform* child = node->GetChild(i);
        RectTransform::Placement cp;
        if (!PlaceChild(child, p, cp)) continue;
        // This reverses the drawing order, so the first hit is the topmost. Without a mask,
        // children are tried even when the point is outside this object's rect, as they may reach
        // beyond it.
        if (Image* hit = HitBelow(child, cp, point)) return hit;
    }
    return HitOwn(node->gameObject(), p, point);
}

}  // namespace

void UITree::CollectDrawList(std::vector<DrawItem>& out) {
    out.clear();
    auto& canvases = Canvases();
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    const RectTransform::Placement screen = RectTransform::ScreenPlacement();
    // A root canvas takes the screen's placement directly and does not pass through PlaceChild,
    // whose active and scale tests begin with its children.
    for (Canvas* c : canvases) CollectBelow(c->transform(), screen, 0.0f, Clip{}, out);
}

Image* UITree::Raycast(Vector2 screenPoint) {
    auto& canvases = Canvases();
    Canvas::GetRootCanvasesInDrawOrder(canvases);
    const RectTransform::Placement screen = RectTransform::ScreenPlacement();
    // The canvas drawn last is on top, so it is asked first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Image* hit = HitBelow((*it)->transform(), screen, screenPoint)) return hit;
    return nullptr;
}

}  // namespace Engine
