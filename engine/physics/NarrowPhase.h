#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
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
};

}  // namespace Engine
