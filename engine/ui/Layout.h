#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace Engine {

class RectTransform;

// Where children sit in the free space of their group: a row (upper, middle, lower) and a column
// (left, centre, right), as a text's alignment.
enum class ChildAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Room between a group's rect and its children, in UI units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

// Put on a child of a layout group to tune how the group treats it.
class LayoutElement final : public Component {
public:
    // The child keeps the place it has: the group neither moves it nor counts it.
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool on);

private:
    bool _ignoreLayout = false;
};

// Places the children of its rect one after another in sibling order, at the children's own sizes
// (a group moves its children, it never resizes them). A child that is inactive (its own flag),
// marked for destruction or set to ignore the layout takes no space, so rows destroyed and rebuilt
// in one frame sit in place in that frame. With fitContent the group sets its own size along its
// axis to what the children need; the other axis is left as it is.
//
// A group is rebuilt when it is dirty: marked by its own setters, or found changed at the next
// rebuild pass (a child added, removed, (de)activated, destroyed or resized, or the group's own
// size). The passes run once before the input phase dispatches touches and once at the start of
// the Render phase (headless too), innermost groups first, so a fitted inner group is measured
// by the group around it in the same pass. Code that reads positions earlier calls RebuildNow.
class LayoutGroup : public Component {
public:
    ~LayoutGroup() override;

    const Padding& padding() const { return _padding; }
    void SetPadding(Padding p);
    float spacing() const { return _spacing; }
    void SetSpacing(float s);
    ChildAlignment childAlignment() const { return _alignment; }
    void SetChildAlignment(ChildAlignment a);
    bool fitContent() const { return _fitContent; }
    void SetFitContent(bool on);

    void MarkDirty() { _dirty = true; }
    // Dirty by a setter, or changed since it was last laid out.
    bool IsDirty() const;
    // Lays the children out now, whether dirty or not.
    void Rebuild();

    // The size the children need along the group's axis, padding included.
    float PreferredSize() const;

    // One rebuild pass over every dirty group, innermost first, then the scroll lists' clamps.
    static void RebuildDirty();

protected:
    explicit LayoutGroup(bool vertical);

private:
    friend void RebuildNow(RectTransform& rect);
    std::uint64_t Signature() const;
    int Depth() const;

    const bool _vertical;
    Padding _padding{};
    float _spacing = 0;
    ChildAlignment _alignment = ChildAlignment::UpperLeft;
    bool _fitContent = false;
    bool _dirty = true;
    std::uint64_t _signature = 0;
    int _depth = 0;  // filled in by each pass, for its order
};

// Children left to right.
class HorizontalLayout final : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(false) {}
};

// Children top to bottom.
class VerticalLayout final : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(true) {}
};

// Lays out the groups on and under `rect` at once, with the groups around it that this changes,
// for code that reads positions in the frame it built or changed them.
void RebuildNow(RectTransform& rect);

namespace Detail {
// Work a rebuild pass runs after the groups (the scroll lists' clamps); hooks are kept once.
using LayoutFollower = void (*)();
void AddLayoutFollower(LayoutFollower follower);
}  // namespace Detail

}  // namespace Engine
