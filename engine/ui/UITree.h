#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Graphic;
class Image;

// Walks the UI as it is drawn: root canvases from the lowest sort order up, and within a canvas
// depth first in sibling order, each object before its children, so that later siblings and
// children draw on top. An object that is inactive, has no RectTransform (below the canvas) or
// sits under a zero x or y scale is left out with everything under it, and so is a disabled
// graphic. Under a RectMask, drawing and hits are cut to the mask's rect (the intersection of
// all masks above): a graphic wholly outside is left out, one partly outside carries the clip. The
// walks do not allocate once `out` has room.
class UITree {
public:
    struct DrawItem {
        Graphic* graphic;
        Rect screenRect;
        // The scale of the chain down to the graphic, already applied to the rect; text sizes
        // follow it.
        Vector2 scale{1, 1};
        // The z rotation of the chain in degrees (counter-clockwise on screen), turning the graphic
        // about its own pivot; positions of children are not turned with their parents.
        float rotationZ = 0;
        Vector2 pivotPoint{};
        // Only the part inside `clip` may show, when `clipped`.
        bool clipped = false;
        Rect clip{};
    };

    // Back to front. `out` is cleared first.
    static void CollectDrawList(std::vector<DrawItem>& out);
    // The topmost raycast-target Image whose rect contains `screenPoint`, or null.
    static Image* Raycast(Vector2 screenPoint);
};

}  // namespace Engine
