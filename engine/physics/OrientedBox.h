#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"

namespace Engine {

// A box in world space: a centre, three unit axes and the half size along each. The axes are
// orthogonal for any transform without shear (no uneven scale below a rotation).
struct OrientedBox {
    Vector3 center{};
    Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents{};

    // A box turned by `rotation` (normalised here) about its centre.
    static OrientedBox FromRotation(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
        const Quaternion q = rotation.normalized();
        OrientedBox box;
        box.center = center;
        box.axes[0] = q * Vector3::right();
        box.axes[1] = q * Vector3::up();
        box.axes[2] = q * Vector3::forward();
        box.halfExtents = halfExtents;
        return box;
    }

    // Position of `point` in the box's own frame (origin at the centre, along the axes).
    Vector3 ToLocal(Vector3 point) const;
    Vector3 ClosestPoint(Vector3 point) const;
    bool Contains(Vector3 point) const;
    // The world AABB around the box.
    Bounds bounds() const;
};

}  // namespace Engine
