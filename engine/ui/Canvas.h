#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Engine {

// The root of a UI tree. A root canvas (one with no canvas above it) covers the whole screen and
// draws, with everything under it, in the order of its sort order: a higher order draws later,
// on top. Canvases of equal order draw in the order they were made. A canvas under another
// canvas is part of that canvas's tree and its sort order is not used.
class Canvas final : public Component {
public:
    ~Canvas() override;

    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    bool isRootCanvas() const;

    // The size of the screen in UI units, read at every use: the reference size when one is set,
    // else the screen in pixels (Screen's size, 1080 x 1920 unless set). With a reference size the
    // UI is authored once in those units and scaled to the real screen, as the window does.
    static Vector2 ScreenSize();
    static void SetReferenceSize(Vector2 size);
    static void ClearReferenceSize();
    // A point in screen pixels (as touches give it) in UI units.
    static Vector2 ScreenToUI(Vector2 screenPoint);

    // The enabled root canvases, back to front. `out` is cleared first; with enough capacity this
    // does not allocate.
    static void GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    int _sortOrder = 0;
    std::uint64_t _serial = 0;  // creation order, which breaks ties between equal sort orders
};

}  // namespace Engine
