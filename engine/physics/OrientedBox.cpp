/*
 * Answers point and bounds questions about a turned box by projecting onto its unit axes.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace Engine {

Vector3 OrientedBox::ToLocal(Vector3 point) const {
    const Vector3 d = point - center;
    return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
}

Vector3 OrientedBox::ClosestPoint(Vector3 point) const {
    const Vector3 local = ToLocal(point);
    Vector3 out = center;
    // A point inside comes back as itself, up to rounding, since no coordinate is clamped.
    for (int i = 0; i < 3; ++i) out += axes[i] * Mathf::Clamp(local[i], -halfExtents[i], halfExtents[i]);
    return out;
}

bool OrientedBox::Contains(Vector3 point) const {
    const Vector3 local = ToLocal(point);
    return std::abs(local.x) <= halfExtents.x && std::abs(local.y) <= halfExtents.y &&
           std::abs(local.z) <= halfExtents.z;
}

Bounds OrientedBox::bounds() const {
    Vector3 e{};
    // Absolute values add each axis's reach: unit half extents turned 45 degrees about z give
    // 0.707 + 0.707 = 1.414 along x.
    for (int k = 0; k < 3; ++k)
        e[k] = std::abs(axes[0][k]) * halfExtents.x + std::abs(axes[1][k]) * halfExtents.y +
               std::abs(axes[2][k]) * halfExtents.z;
    return {center, e};
}

}  // namespace Engine
