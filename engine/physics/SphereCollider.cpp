/*
 * Places a local-space sphere in the world and answers overlap, ray and capsule tests on it
 * through NarrowPhase. RefreshWorldShape stores the centre and radius for a given pose, and the
 * WorldShape tests read only those stored values, so after a move or an edit it has to run again
 * before they are right. The setters report an edit through ShapeChanged, while worldCenter and
 * worldRadius bypass the stored values and compose the pose anew on each call.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/WorldPose.h"

namespace Engine {

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

float SphereCollider::RadiusUnder(const WorldPose& pose) const {
    // A radius of 0.5 under a scale of (1, -3, 2) gives 0.5 * 3 = 1.5; the absolute values keep a
    // mirrored object from getting a negative radius.
    const Vector3 s = pose.lossyScale;
    return std::abs(_radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Vector3 SphereCollider::worldCenter() const { return WorldPose::Of(*transform()).Point(_center); }

float SphereCollider::worldRadius() const { return RadiusUnder(WorldPose::Of(*transform())); }

Bounds SphereCollider::BoundsUnder(const WorldPose& pose) const {
    const float r = RadiusUnder(pose);
    return {pose.Point(_center), {r, r, r}};
}

// Unlike BoundsUnder, which gives the same box without side effects, this overwrites the stored
// shape.
Bounds SphereCollider::RefreshWorldShape(const WorldPose& pose) {
    _worldCenter = pose.Point(_center);
    _worldRadius = RadiusUnder(pose);
    return {_worldCenter, {_worldRadius, _worldRadius, _worldRadius}};
}

bool SphereCollider::WorldShapeOverlapsSphere(Vector3 center, float radius) const {
    return NarrowPhase::SphereSphere(_worldCenter, _worldRadius, center, radius);
}

bool SphereCollider::WorldShapeOverlapsBox(const OrientedBox& box) const {
    return NarrowPhase::SphereOrientedBox(_worldCenter, _worldRadius, box);
}

bool SphereCollider::WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                                       Vector3& normal) const {
    return NarrowPhase::RaySphere(origin, direction, maxDistance, _worldCenter, _worldRadius, distance, normal);
}

bool SphereCollider::WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const {
    return NarrowPhase::CapsuleSphereContact(a, b, radius, _worldCenter, _worldRadius, out);
}

}  // namespace Engine
