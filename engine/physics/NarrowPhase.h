#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleContact.h"
#include "engine/physics/OrientedBox.h"

namespace Engine {

// Exact shape tests in world space. Overlaps count touching as overlapping. Rays take a unit
// direction and report the first point along it within maxDistance, with the outward normal of
// the face hit; a ray that starts inside a shape does not hit it, so a probe cast from within a
// collider passes out of it.
class NarrowPhase {
public:
    static bool SphereAabb(Vector3 center, float radius, const Bounds& box);
    static bool SphereOrientedBox(Vector3 center, float radius, const OrientedBox& box);
    static bool SphereSphere(Vector3 centerA, float radiusA, Vector3 centerB, float radiusB);
    static bool OrientedBoxes(const OrientedBox& a, const OrientedBox& b);

    static bool RayAabb(Vector3 origin, Vector3 direction, float maxDistance, const Bounds& box, float& distance,
                        Vector3& normal);
    static bool RayOrientedBox(Vector3 origin, Vector3 direction, float maxDistance, const OrientedBox& box,
                               float& distance, Vector3& normal);
    static bool RaySphere(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center, float radius,
                          float& distance, Vector3& normal);

    // Capsules are the segment a-b swept by a radius (a == b makes a sphere).
    static bool CapsuleSphere(Vector3 a, Vector3 b, float radius, Vector3 center, float sphereRadius);
    static bool CapsuleOrientedBox(Vector3 a, Vector3 b, float radius, const OrientedBox& box);
    static bool CapsuleCapsule(Vector3 a, Vector3 b, float radiusA, Vector3 c, Vector3 d, float radiusB);

    // The way out of a shape for a capsule that touches or overlaps it; false when they are
    // apart. While the segment stays outside the shape the normal runs between the closest
    // points; once the segment is inside a box, the push is along the box axis of least overlap.
    static bool CapsuleSphereContact(Vector3 a, Vector3 b, float radius, Vector3 center, float sphereRadius,
                                     CapsuleContact& out);
    static bool CapsuleOrientedBoxContact(Vector3 a, Vector3 b, float radius, const OrientedBox& box,
                                          CapsuleContact& out);
    static bool CapsuleCapsuleContact(Vector3 a, Vector3 b, float radiusA, Vector3 c, Vector3 d, float radiusB,
                                      CapsuleContact& out);

    // Like the other rays: a ray that starts inside the capsule does not hit it.
    static bool RayCapsule(Vector3 origin, Vector3 direction, float maxDistance, Vector3 a, Vector3 b, float radius,
                           float& distance, Vector3& normal);

    static Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point);
    // Squared distance between the segment and the box, with the closest point on each.
    static float SegmentOrientedBoxClosest(Vector3 a, Vector3 b, const OrientedBox& box, Vector3& onSegment,
                                           Vector3& onBox);
    // Squared distance between segments a-b and c-d, with the closest point on each.
    static float SegmentSegmentClosest(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& onFirst,
                                       Vector3& onSecond);
};

}  // namespace Engine
