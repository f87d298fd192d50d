/*
 * Answers point, overlap and finiteness questions about an axis-aligned box one axis at a time.
 */
#include "engine/physics/Bounds.h"

#include <cmath>

namespace Engine {

// A negative extent or a NaN coordinate makes a comparison fail, so the point counts as outside.
bool Bounds::Contains(Vector3 p) const {
    return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y &&
           std::abs(p.z - center.z) <= extents.z;
}

// The intervals must overlap on all three axes; a gap on one is enough to separate the boxes.
bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

bool Bounds::IsFinite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) && std::isfinite(extents.x) &&
           std::isfinite(extents.y) && std::isfinite(extents.z);
}

}  // namespace Engine
