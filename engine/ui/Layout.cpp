/*
 * Moves the children of layout groups by writing their anchoredPosition, whenever something a
 * layout depends on has changed. Each group lists itself in one shared registry when it is
 * constructed. A pass sorts that list by depth, rebuilds the enabled groups that are dirty and
 * then runs the followers. Changes to children need no notice: a group hashes what it depends on
 * and compares that with the hash stored at the end of its last Rebuild.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Holds plain pointers and owns no group, so a group must take itself off the list before it dies.
struct Registry {
    std::vector<LayoutGroup*> groups;
    std::vector<Detail::LayoutFollower> followers;
};

Registry& TheRegistry() {
    static auto* r = [] {
        // Never freed, so a group destroyed while the program exits can still reach the list.
        auto* made = new Registry();
        made->groups.reserve(64);
        return made;
    }();
    return *r;
}

// FNV-1a over the bytes of the values a layout depends on.
struct Hasher {
    std::uint64_t h = 14695981039346656037ull;
    template <class T>
    void Add(const T& v) {
        // Raw bytes are hashed, so T must be trivially copyable and have no padding, whose bytes
        // could differ between equal values and make a group look changed.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

// The child's rect when the group places it, or null when it takes no space.
const RectTransform* Counted(const Transform* child) {
    const GameObject* go = child->gameObject();
    // The child's own flag is read, not the state of its parents, so the children of a hidden
    // panel still count.
    if (!go->activeSelf() || go->IsMarkedForDestroy()) return nullptr;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return nullptr;
    if (const auto* e = go->GetComponent<LayoutElement>(); e && e->ignoreLayout()) return nullptr;
    return rt;
}

// The child's unscaled size under a parent of `parentRect`: its own size, which the group keeps.
Vector2 SizeIn(const RectTransform& child, const RectTransform::Placement& parent) {
    // A child scaled to 2 still takes only its unscaled room. With anchors apart the size follows
    // the parent: anchors 0 and 1 with a sizeDelta of -20 in a width of 300 give 280.
    return child.PlaceIn(parent).rect.size();
}

void Render() { LayoutGroup::RebuildDirty(); }

}  // namespace

void LayoutElement::SetIgnoreLayout(bool on) { _ignoreLayout = on; }

LayoutGroup::~LayoutGroup() {
    auto& v = TheRegistry().groups;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Listed from the start, so a group under an inactive panel is laid out before the panel shows.
LayoutGroup::LayoutGroup(bool vertical) : _vertical(vertical) {
    TheRegistry().groups.push_back(this);
    // Ahead of the window's drawing in the same phase.
    Application::AddPhaseHookFirst(FramePhase::Render, &Render);
}

void LayoutGroup::SetPadding(Padding p) {
    // Only a real change marks the group, here and in the setters below, so setting the same value
    // every frame costs no layout. The children move at the next pass.
    if (p != _padding) _dirty = true;
    _padding = p;
}
void LayoutGroup::SetSpacing(float s) {
    if (s != _spacing) _dirty = true;
    _spacing = s;
}
void LayoutGroup::SetChildAlignment(ChildAlignment a) {
    if (a != _alignment) _dirty = true;
    _alignment = a;
}
void LayoutGroup::SetFitContent(bool on) {
    if (on != _fitContent) _dirty = true;
    _fitContent = on;
}

// Covers the group's size, the children and their order, and the size, pivot and anchors of those
// that count. Positions are left out, so a child moved by hand stays there until something else
// makes the group dirty. A new property that affects placement must be added here or set _dirty.
std::uint64_t LayoutGroup::Signature() const {
    const RectTransform* own = gameObject()->GetComponent<RectTransform>();
    // Rebuild stores the same 0 when there is no rect, so such a group does not stay dirty.
    if (!own) return 0;
    const RectTransform::Placement placement = own->ComputePlacement();
    Hasher h;
    h.Add(placement.rect.size());
    const Transform* t = transform();
    h.Add(t->childCount());
    for (int i = 0; i < t->childCount(); ++i) {
        const Transform* child = t->GetChild(i);
        h.Add(child);
        const RectTransform* rt = Counted(child);
        h.Add(rt != nullptr);
        if (!rt) continue;
        h.Add(SizeIn(*rt, placement));
        h.Add(rt->pivot());
        h.Add(rt->anchorMin());
        h.Add(rt->anchorMax());
    }
    return h.h;
}

// The flag is tested first, which spares the walk over the children when it is set.
bool LayoutGroup::IsDirty() const { return _dirty || Signature() != _signature; }

int LayoutGroup::Depth() const {
    int depth = 0;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) ++depth;
    return depth;
}

float LayoutGroup::PreferredSize() const {
    const RectTransform* own = gameObject()->GetComponent<RectTransform>();
    if (!own) return 0;
    const RectTransform::Placement placement = own->ComputePlacement();
    float total = 0;
    int n = 0;
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const RectTransform* rt = Counted(t->GetChild(i));
        if (!rt) continue;
        const Vector2 size = SizeIn(*rt, placement);
        total += _vertical ? size.y : size.x;
        ++n;
    }
    // Gaps lie only between children: heights 20, 30 and 40 with spacing 5 and padding 10 at top
    // and bottom give 90 + 10 + 20 = 120.
    if (n > 1) total += _spacing * static_cast<float>(n - 1);
    return total + (_vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right);
}

void LayoutGroup::Rebuild() {
    _dirty = false;
    RectTransform* own = gameObject()->GetComponent<RectTransform>();
    if (!own) {
        _signature = 0;
        return;
    }
    // Must come before the placement is read, since the inner edges below are taken from the
    // fitted size.
    if (_fitContent)
        own->SetSizeWithCurrentAnchors(_vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                       PreferredSize());
    const RectTransform::Placement placement = own->ComputePlacement();
    const Rect r = placement.rect;
    const float innerLeft = r.xMin() + _padding.left, innerRight = r.xMax() - _padding.right;
    const float innerBottom = r.yMin() + _padding.bottom, innerTop = r.yMax() - _padding.top;
    // Relies on the order of the ChildAlignment values: MiddleRight is 5, which gives row 1 and
    // column 2.
    const int row = static_cast<int>(_alignment) / 3, column = static_cast<int>(_alignment) % 3;
    const float content =
        PreferredSize() - (_vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right);

    // The edge the first child starts at: the top for a column, the left for a row.
    float cursor;
    // y points up, so a column starts high and works down. With inner edges 0 and 100 and a
    // content of 60, the middle row starts at 80 and ends at 20.
    if (_vertical)
        cursor = row == 0 ? innerTop : row == 1 ? (innerTop + innerBottom + content) * 0.5f : innerBottom + content;
    else
        cursor = column == 0 ? innerLeft : column == 1 ? (innerLeft + innerRight - content) * 0.5f : innerRight - content;

    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* rt = const_cast<RectTransform*>(Counted(t->GetChild(i)));
        if (!rt) continue;
        const Vector2 size = SizeIn(*rt, placement);
        Vector2 low;  // the child's lower-left corner, relative to this group's pivot
        if (_vertical) {
            low.y = cursor - size.y;
            low.x = column == 0 ? innerLeft : column == 1 ? (innerLeft + innerRight - size.x) * 0.5f : innerRight - size.x;
            cursor -= size.y + _spacing;
        } else {
            low.x = cursor;
            low.y = row == 0 ? innerTop - size.y : row == 1 ? (innerTop + innerBottom - size.y) * 0.5f : innerBottom;
            cursor += size.x + _spacing;
        }
        // The anchoredPosition that puts the pivot there under the child's own anchors.
        const Vector2 pivot = rt->pivot();
        // Undoes RectTransform::PlaceIn. For a group from -100 to 100, a child 50 wide with
        // anchors and pivot at 0.5 and its left edge at -100 has its reference at 0 and its pivot
        // at -75, so its anchoredPosition is -75.
        const Vector2 anchorLow{r.xMin() + rt->anchorMin().x * r.width, r.yMin() + rt->anchorMin().y * r.height};
        const Vector2 anchorHigh{r.xMin() + rt->anchorMax().x * r.width, r.yMin() + rt->anchorMax().y * r.height};
        const Vector2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x,
                                anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y};
        const Vector2 pivotPoint{low.x + pivot.x * size.x, low.y + pivot.y * size.y};
        rt->SetAnchoredPosition(pivotPoint - reference);
    }
    // Taken last, so the size set by fitContent is already in the hash and does not count as a
    // change in the next pass.
    _signature = Signature();
}

void LayoutGroup::RebuildDirty() {
    Registry& reg = TheRegistry();
    auto& groups = reg.groups;
    // Worked out anew in each pass, because objects may have been moved to other parents since the
    // last one.
    for (LayoutGroup* g : groups) g->_depth = g->gameObject() ? g->Depth() : 0;
    // Deepest first; insertion keeps the order of equals and needs no buffer.
    for (std::size_t i = 1; i < groups.size(); ++i) {
        LayoutGroup* g = groups[i];
        std::size_t j = i;
        // The list keeps its order between passes, so it is usually almost sorted and few entries
        // move.
        for (; j > 0 && groups[j - 1]->_depth < g->_depth; --j) groups[j] = groups[j - 1];
        groups[j] = g;
    }
    // IsDirty is asked just before each group's turn, so an outer group notices that an inner one
    // was resized earlier in this loop.
    for (LayoutGroup* g : groups)
        if (g->enabled() && g->gameObject() && g->IsDirty()) g->Rebuild();
    // Followers run after the last group, so they see final positions. One that adds another
    // follower would change the vector being walked.
    for (Detail::LayoutFollower f : reg.followers) f();
}

void RebuildNow(RectTransform& rect) {
    const Transform* root = rect.transform();
    // Only marks; the pass below does the work and also lays out other dirty groups. A disabled
    // group keeps its mark until a pass finds it enabled.
    for (LayoutGroup* g : TheRegistry().groups)
        if (g->gameObject() && g->transform()->IsChildOf(root)) g->_dirty = true;
    LayoutGroup::RebuildDirty();
}

namespace Detail {
void AddLayoutFollower(LayoutFollower follower) {
    auto& v = TheRegistry().followers;
    if (std::find(v.begin(), v.end(), follower) == v.end()) v.push_back(follower);
}
}  // namespace Detail

}  // namespace Engine
