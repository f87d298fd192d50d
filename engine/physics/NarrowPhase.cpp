#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Slab test in a box's own frame: `o` and `d` are the ray's origin and direction along the box
// axes, `h` the half sizes. Returns the axis of the entry face and its sign through the outputs.
bool RaySlabs(Vector3 o, Vector3 d, Vector3 h, float maxDistance, float& distance, int& axis, float& sign) {
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    axis = -1;
    sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
            sign = d[i] > 0.0f ? -1.0f : 1.0f;  // entering through the face that looks back at the ray
        }
        if (t2 < exit) exit = t2;
        if (enter > exit) return false;
    }
    // Behind the origin, starting inside, or too far.
    if (axis < 0 || exit < 0.0f || enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    return true;
}

}  // namespace

bool NarrowPhase::SphereAabb(Vector3 center, float radius, const Bounds& box) {
    return (box.ClosestPoint(center) - center).sqrMagnitude() <= radius * radius;
}

bool NarrowPhase::SphereOrientedBox(Vector3 center, float radius, const OrientedBox& box) {
    return (box.ClosestPoint(center) - center).sqrMagnitude() <= radius * radius;
}

bool NarrowPhase::SphereSphere(Vector3 centerA, float radiusA, Vector3 centerB, float radiusB) {
    const float r = radiusA + radiusB;
    return (centerA - centerB).sqrMagnitude() <= r * r;
}

bool NarrowPhase::OrientedBoxes(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test over the 3 + 3 face normals and the 9 edge cross products, with b
    // expressed in a's frame. The epsilon keeps near-parallel edges from producing a false gap.
    constexpr float kEpsilon = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool NarrowPhase::RayAabb(Vector3 origin, Vector3 direction, float maxDistance, const Bounds& box, float& distance,
                          Vector3& normal) {
    int axis = 0;
    float sign = 1.0f;
    if (!RaySlabs(origin - box.center, direction, box.extents, maxDistance, distance, axis, sign)) return false;
    normal = Vector3::zero();
    normal[axis] = sign;
    return true;
}

bool NarrowPhase::RayOrientedBox(Vector3 origin, Vector3 direction, float maxDistance, const OrientedBox& box,
                                 float& distance, Vector3& normal) {
    const Vector3 d{Vector3::Dot(direction, box.axes[0]), Vector3::Dot(direction, box.axes[1]),
                    Vector3::Dot(direction, box.axes[2])};
    int axis = 0;
    float sign = 1.0f;
    if (!RaySlabs(box.ToLocal(origin), d, box.halfExtents, maxDistance, distance, axis, sign)) return false;
    normal = box.axes[axis] * sign;
    return true;
}

bool NarrowPhase::RaySphere(Vector3 origin, Vector3 direction, float maxDistance, Vector3 center, float radius,
                            float& distance, Vector3& normal) {
    const Vector3 m = origin - center;
    const float c = m.sqrMagnitude() - radius * radius;
    if (c < 0.0f) return false;  // starts inside
    const float b = Vector3::Dot(m, direction);
    if (b > 0.0f) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    const Vector3 point = origin + direction * t;
    normal = radius > 0.0f ? (point - center) / radius : -direction;
    return true;
}

}  // namespace Engine
