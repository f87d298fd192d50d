/*
 * Turns a local centre and size into an oriented world box and hands it to the NarrowPhase tests.
 * RefreshWorldShape stores that box in _world, and the WorldShape queries read the stored copy, so
 * they see the pose of the last refresh. orientedBox and BoundsUnder compute a new box and leave
 * _world alone.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/WorldPose.h"

namespace Engine {

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

// The sign is stored as given; OrientedBoxUnder takes the absolute value.
void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

OrientedBox BoxCollider::orientedBox() const { return OrientedBoxUnder(WorldPose::Of(*transform()), _center, _size); }

OrientedBox BoxCollider::OrientedBoxUnder(const WorldPose& pose, Vector3 center, Vector3 size) {
    OrientedBox box;
    box.center = pose.Point(center);
    const Vector3 columns[3] = {pose.axisX, pose.axisY, pose.axisZ};
    const Vector3 units[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int i = 0; i < 3; ++i) {
        // The column's length acts as the scale along that axis: size 2 under a column of length 3
        // gives half = 1 and a half extent of 3.
        const float length = columns[i].magnitude();
        const float half = std::abs(size[i]) * 0.5f;
        // Guards the division that makes the axis a unit vector.
        if (length > 1e-12f) {
            box.axes[i] = columns[i] / length;
            box.halfExtents[i] = half * length;
        } else {
            // Scaled flat along this axis: keep the rotated axis so the frame stays whole.
            box.axes[i] = pose.rotation * units[i];
            box.halfExtents[i] = 0.0f;
        }
    }
    return box;
}

Bounds BoxCollider::BoundsUnder(const WorldPose& pose) const { return OrientedBoxUnder(pose, _center, _size).bounds(); }

// The returned bounds are taken from the box just stored, so the two agree on the pose.
Bounds BoxCollider::RefreshWorldShape(const WorldPose& pose) {
    _world = OrientedBoxUnder(pose, _center, _size);
    return _world.bounds();
}

bool BoxCollider::WorldShapeOverlapsSphere(Vector3 center, float radius) const {
    return NarrowPhase::SphereOrientedBox(center, radius, _world);
}

bool BoxCollider::WorldShapeOverlapsBox(const OrientedBox& box) const {
    return NarrowPhase::OrientedBoxes(_world, box);
}

bool BoxCollider::WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                                    Vector3& normal) const {
    return NarrowPhase::RayOrientedBox(origin, direction, maxDistance, _world, distance, normal);
}

bool BoxCollider::WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const {
    return NarrowPhase::CapsuleOrientedBoxContact(a, b, radius, _world, out);
}

}  // namespace Engine
