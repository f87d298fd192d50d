/*
 * Stateless overlap, ray and contact tests between spheres, boxes and capsules. Box rays are taken
 * into the box's frame and share one slab test. Capsule overlaps and contacts find the closest
 * points between the capsule's axis segment and the other shape, then compare their distance with
 * the radii; a shared helper turns those points into a normal, point and depth. Touching counts as
 * overlapping, while a ray that starts inside a shape reports no hit. Ray directions are expected
 * to be unit length, since the sphere test leaves the length out of its equation.
 */
#include "engine/physics/NarrowPhase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Slab test in a box's own frame: `o` and `d` are the ray's origin and direction along the box
// axes, `h` the half sizes. Returns the axis of the entry face and its sign through the outputs.
bool RaySlabs(Vector3 o, Vector3 d, Vector3 h, float maxDistance, float& distance, int& axis, float& sign) {
    // enter and exit bound the stretch of the ray that lies inside every slab seen so far. With
    // o.x = -5, d.x = 1 and h.x = 1 the x slab gives 4 to 6, so the ray enters at distance 4
    // through the face with sign -1.
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    // Stays -1 if every direction component is near zero; such a ray is rejected at the end.
    axis = -1;
    sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        // A negative direction component meets the positive face first, so the two crossings are
        // put in travel order.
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

// A unit vector at right angles to `axis`, for contacts whose closest points coincide.
Vector3 AnyPerpendicular(Vector3 axis) {
    const float length = axis.magnitude();
    // A capsule whose two ends coincide has no axis to be perpendicular to, so up is used.
    if (length < 1e-9f) return Vector3::up();
    const Vector3 u = axis / length;
    // Switches to another helper vector when the axis is close to x, where the cross product with
    // right would shrink towards zero.
    const Vector3 other = std::abs(u.x) < 0.9f ? Vector3::right() : Vector3::forward();
    return Vector3::Cross(u, other).normalized();
}

// Fills a contact from two closest points `onCapsule` and `onShape` that lie `distance` apart,
// with `shapeRadius` the rounding of the shape around its closest point (0 for a box).
bool RoundedContact(Vector3 onCapsule, Vector3 onShape, float distance, float radius, float shapeRadius,
                    Vector3 fallbackAxis, CapsuleContact& out) {
    const float reach = radius + shapeRadius;
    if (distance > reach) return false;
    // The normal points from the shape towards the capsule. Nearly coincident points give no
    // usable direction, so the capsule is pushed sideways from its axis instead.
    out.normal = distance > 1e-6f ? (onCapsule - onShape) / distance : AnyPerpendicular(fallbackAxis);
    out.point = onShape + out.normal * shapeRadius;
    // With radius 0.5, a box (shapeRadius 0) and a distance of 0.3, the depth is 0.2; it is 0 when
    // the surfaces just touch.
    out.depth = reach - distance;
    return true;
}

}  // namespace

bool NarrowPhase::SphereAabb(Vector3 center, float radius, const Bounds& box) {
    // Squared lengths are compared here and in the tests below, which avoids a square root.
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
            // Entry [i][j] is the component of b's axis j along a's axis i, so the matrix carries
            // b's directions into a's frame.
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    // Face normals of a: the boxes are apart when the centre distance along the axis exceeds the
    // sum of both projected half sizes. Two aligned boxes with half size 1 whose centres are 2.5
    // apart on x are separated, as 2.5 exceeds about 2.
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    // The same test along b's face normals, with the centre offset projected onto them through the
    // matrix.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The cross product of a's axis i with b's axis j has no component along either of them,
        // so only the other two half sizes of each box enter the radii. The axis is not
        // normalised; both sides of the comparison carry the same scale.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    // No gap on any of the 15 axes means that two convex boxes overlap.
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
    // The direction is only rotated, without the shift by the box centre, so the distance found in
    // the box frame is also the distance along the world ray.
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
    // Solves t*t + 2*b*t + c = 0 for a unit direction and takes the smaller root. From 5 units
    // away, aimed at the centre of a sphere of radius 1, b = -5, c = 24 and disc = 1, so t = 4.
    const Vector3 m = origin - center;
    const float c = m.sqrMagnitude() - radius * radius;
    if (c < 0.0f) return false;  // starts inside
    const float b = Vector3::Dot(m, direction);
    if (b > 0.0f) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    // Rounding can push the root slightly below zero when the ray starts on the surface.
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    const Vector3 point = origin + direction * t;
    // A zero radius has no surface direction and would divide by zero, so the normal faces back
    // along the ray.
    normal = radius > 0.0f ? (point - center) / radius : -direction;
    return true;
}

Vector3 NarrowPhase::ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 d = b - a;
    const float length2 = d.sqrMagnitude();
    // A segment of no length is treated as the point a, which avoids dividing by zero.
    if (length2 < 1e-18f) return a;
    return a + d * Mathf::Clamp01(Vector3::Dot(point - a, d) / length2);
}

float NarrowPhase::SegmentOrientedBoxClosest(Vector3 a, Vector3 b, const OrientedBox& box, Vector3& onSegment,
                                             Vector3& onBox) {
    // In the box frame the squared distance along the segment is convex and, between the
    // parameters where the segment crosses a face plane, a plain quadratic: minimise each piece.
    const Vector3 p0 = box.ToLocal(a);
    const Vector3 d = box.ToLocal(b) - p0;
    const Vector3& h = box.halfExtents;
    // Room for both segment ends plus two face planes on each of three axes.
    float cuts[8];
    int count = 0;
    cuts[count++] = 0.0f;
    cuts[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to these faces never crosses them, so it needs no cut here.
        if (std::abs(d[i]) < 1e-12f) continue;
        for (float plane : {-h[i], h[i]}) {
            const float t = (plane - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[count++] = t;
        }
    }
    std::sort(cuts, cuts + count);
    auto squaredAt = [&](float t) {
        float sum = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = p0[i] + d[i] * t;
            const float out = x - Mathf::Clamp(x, -h[i], h[i]);
            sum += out * out;
        }
        return sum;
    };
    float bestT = 0.0f;
    float best = squaredAt(0.0f);
    for (int k = 0; k + 1 < count; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        // No face plane is crossed inside a piece, so its midpoint tells which side of each slab
        // the whole piece is on.
        const float mid = 0.5f * (lo + hi);
        float quadratic = 0.0f, linear = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float x = p0[i] + d[i] * mid;
            if (x >= -h[i] && x <= h[i]) continue;
            // Outside a slab the offset is e + d*t, whose square adds d*d and 2*d*e to the sum. On
            // one axis with p0 = -3, d = 4 and h = 1, the piece 0 to 0.5 has e = -2, sums 16 and
            // -16, and its minimum at t = 0.5, where the segment reaches the face.
            const float e = p0[i] - (x > h[i] ? h[i] : -h[i]);
            quadratic += d[i] * d[i];
            linear += 2.0f * d[i] * e;
        }
        // Without a quadratic part the distance is constant over the piece, so its start serves as
        // well as any other point.
        const float t = quadratic > 1e-20f ? Mathf::Clamp(-linear / (2.0f * quadratic), lo, hi) : lo;
        for (float candidate : {t, hi}) {
            const float value = squaredAt(candidate);
            // The strict comparison keeps the earlier parameter, the one nearer to a, on a tie.
            if (value < best) {
                best = value;
                bestT = candidate;
            }
        }
    }
    onSegment = a + (b - a) * bestT;
    onBox = box.ClosestPoint(onSegment);
    // Still squared: callers compare it with a squared radius or take the root themselves.
    return best;
}

float NarrowPhase::SegmentSegmentClosest(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3& onFirst,
                                         Vector3& onSecond) {
    constexpr float kTiny = 1e-12f;
    const Vector3 d1 = b - a, d2 = d - c, r = a - c;
    const float lengthA = d1.sqrMagnitude(), lengthB = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (lengthA <= kTiny && lengthB <= kTiny) {
        // both are points
    } else if (lengthA <= kTiny) {
        t = Mathf::Clamp01(f / lengthB);
    } else {
        const float e = Vector3::Dot(d1, r);
        if (lengthB <= kTiny) {
            s = Mathf::Clamp01(-e / lengthA);
        } else {
            const float m = Vector3::Dot(d1, d2);
            const float denominator = lengthA * lengthB - m * m;
            // The denominator vanishes for parallel segments; s then starts at 0 and is corrected
            // below if t has to be clamped.
            s = denominator > kTiny ? Mathf::Clamp01((m * f - e * lengthB) / denominator) : 0.0f;
            t = (m * s + f) / lengthB;
            // s was chosen for the unclamped t, so it is solved again for the end that t is
            // clamped to. For x from 0 to 4 against x from 6 to 9, s starts at 0 and t is -2;
            // clamping t to 0 moves s to 1, giving the points 4 and 6.
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-e / lengthA);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((m - e) / lengthA);
            }
        }
    }
    onFirst = a + d1 * s;
    onSecond = c + d2 * t;
    return (onFirst - onSecond).sqrMagnitude();
}

bool NarrowPhase::CapsuleSphere(Vector3 a, Vector3 b, float radius, Vector3 center, float sphereRadius) {
    const float reach = radius + sphereRadius;
    return (ClosestPointOnSegment(a, b, center) - center).sqrMagnitude() <= reach * reach;
}

bool NarrowPhase::CapsuleOrientedBox(Vector3 a, Vector3 b, float radius, const OrientedBox& box) {
    Vector3 onSegment, onBox;
    return SegmentOrientedBoxClosest(a, b, box, onSegment, onBox) <= radius * radius;
}

bool NarrowPhase::CapsuleCapsule(Vector3 a, Vector3 b, float radiusA, Vector3 c, Vector3 d, float radiusB) {
    Vector3 p, q;
    const float reach = radiusA + radiusB;
    return SegmentSegmentClosest(a, b, c, d, p, q) <= reach * reach;
}

bool NarrowPhase::CapsuleSphereContact(Vector3 a, Vector3 b, float radius, Vector3 center, float sphereRadius,
                                       CapsuleContact& out) {
    const Vector3 onSegment = ClosestPointOnSegment(a, b, center);
    // The segment direction is passed as the fallback axis, for a sphere centre that lies on the
    // capsule's axis.
    return RoundedContact(onSegment, center, (onSegment - center).magnitude(), radius, sphereRadius, b - a, out);
}

bool NarrowPhase::CapsuleCapsuleContact(Vector3 a, Vector3 b, float radiusA, Vector3 c, Vector3 d, float radiusB,
                                        CapsuleContact& out) {
    Vector3 p, q;
    const float distance = std::sqrt(SegmentSegmentClosest(a, b, c, d, p, q));
    // The first capsule's point goes first, so the normal points at that capsule.
    return RoundedContact(p, q, distance, radiusA, radiusB, b - a, out);
}

bool NarrowPhase::CapsuleOrientedBoxContact(Vector3 a, Vector3 b, float radius, const OrientedBox& box,
                                            CapsuleContact& out) {
    Vector3 onSegment, onBox;
    const float squared = SegmentOrientedBoxClosest(a, b, box, onSegment, onBox);
    if (squared > radius * radius) return false;
    const float distance = std::sqrt(squared);
    if (distance > 1e-6f) return RoundedContact(onSegment, onBox, distance, radius, 0.0f, b - a, out);

    // The segment runs through the box: push along the box axis that needs the least travel for
    // the capsule's whole extent to clear the face.
    const Vector3 la = box.ToLocal(a), lb = box.ToLocal(b);
    float best = Mathf::Infinity;
    int bestAxis = 1;
    float bestSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // The capsule's extent along this box axis, with its radius included at both ends.
        const float lo = std::min(la[i], lb[i]) - radius, hi = std::max(la[i], lb[i]) + radius;
        // up is the travel that brings the low end to the positive face, down the travel that
        // brings the high end to the negative one. With half size 1 and an extent from -0.5 to 1.5
        // they are 1.5 and 2.5, so the capsule leaves on the positive side.
        const float up = box.halfExtents[i] - lo, down = hi + box.halfExtents[i];
        if (up < best) {
            best = up;
            bestAxis = i;
            bestSign = 1.0f;
        }
        if (down < best) {
            best = down;
            bestAxis = i;
            bestSign = -1.0f;
        }
    }
    Vector3 local = box.ToLocal(onSegment);
    for (int i = 0; i < 3; ++i) local[i] = Mathf::Clamp(local[i], -box.halfExtents[i], box.halfExtents[i]);
    // The contact point is moved onto the chosen exit face, keeping its clamped position on the
    // other two axes.
    local[bestAxis] = bestSign * box.halfExtents[bestAxis];
    out.normal = box.axes[bestAxis] * bestSign;
    out.point = box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
    // This is the full travel to clear the face, so moving by normal times depth ends in touching,
    // as with a rounded contact.
    out.depth = best;
    return true;
}

bool NarrowPhase::RayCapsule(Vector3 origin, Vector3 direction, float maxDistance, Vector3 a, Vector3 b, float radius,
                             float& distance, Vector3& normal) {
    if ((ClosestPointOnSegment(a, b, origin) - origin).sqrMagnitude() < radius * radius) return false;
    bool found = false;
    float best = maxDistance;
    // The side of the cylinder between the two end spheres.
    const Vector3 axis = b - a;
    const float length2 = axis.sqrMagnitude();
    if (length2 > 1e-12f) {
        const Vector3 w = origin - a;
        const float da = Vector3::Dot(direction, axis), wa = Vector3::Dot(w, axis);
        // These terms drop the part of the motion along the axis, leaving a circle test against an
        // endless cylinder. qa nears zero for a ray parallel to the axis, which can then only hit
        // the end spheres.
        const float qa = direction.sqrMagnitude() - da * da / length2;
        const float qb = Vector3::Dot(w, direction) - wa * da / length2;
        const float qc = w.sqrMagnitude() - wa * wa / length2 - radius * radius;
        const float disc = qb * qb - qa * qc;
        if (qa > 1e-12f && disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = (wa + t * da) / length2;
            // along is the position on the axis as a fraction. A hit outside 0-1 lies past the
            // ends of the cylinder and is left to the spheres.
            if (t >= 0.0f && t <= best && along >= 0.0f && along <= 1.0f) {
                best = t;
                distance = t;
                const Vector3 point = origin + direction * t;
                normal = (point - (a + axis * along)).normalized();
                found = true;
            }
        }
    }
    // Whole spheres can be tested because a ray from outside cannot reach the part buried in the
    // capsule before the capsule's own surface. Passing best as the limit lets a sphere replace an
    // earlier hit only when it is nearer.
    for (Vector3 end : {a, b}) {
        float t = 0.0f;
        Vector3 n{};
        if (RaySphere(origin, direction, best, end, radius, t, n) && (!found || t < best)) {
            best = t;
            distance = t;
            normal = n;
            found = true;
        }
    }
    return found;
}

}  // namespace Engine
