/*
 * Reads the start value of what a tween drives and writes blended values back through a transform
 * or a setter. CaptureStart must run before Apply: it fills the record's start fields and, for a
 * shake, fixes the segment count and main axis that the path is built from. Apply then picks a
 * route by kind: floats, vectors and colours blend as a Vector4, ints in double, rotations by
 * slerp, and shakes add an offset to the start value. Incremental loops reach it as a leg number
 * that shifts both ends of the blend.
 */
#include "engine/tween/TweenWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

namespace {

// Exact at both ends, so the last write is the end value itself.
float Mix(float a, float b, float u) { return (1.0f - u) * a + u * b; }
Vector4 Mix(Vector4 a, Vector4 b, float u) {
    return {Mix(a.x, b.x, u), Mix(a.y, b.y, u), Mix(a.z, b.z, u), Mix(a.w, b.w, u)};
}
Vector3 Mix(Vector3 a, Vector3 b, float u) { return {Mix(a.x, b.x, u), Mix(a.y, b.y, u), Mix(a.z, b.z, u)}; }

Vector4 FromVector(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vector3 ToVector(Vector4 v) { return {v.x, v.y, v.z}; }
Vector4 FromQuaternion(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToQuaternion(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

// Value at progress u of leg `leg`: incremental legs start where the previous one ended.
Vector4 LegValue(const TweenRecord& r, double leg, float u) {
    // With start 2 and end 5, leg 2 runs from 2 + 3 * 2 = 8 to 11, so u = 0.5 gives 9.5.
    const Vector4 step = r.end - r.start;
    const Vector4 from = r.start + step * static_cast<float>(leg);
    // On leg 0 the stored end is used directly, because start + (end - start) can round to a
    // slightly different float.
    const Vector4 to = leg == 0.0 ? r.end : from + step;
    return Mix(from, to, u);
}

// The rotation `delta` applied `times` times, through its angle and axis so that long endless runs
// cost the same as short ones.
Quaternion Power(Quaternion delta, double times) {
    // q and -q are the same rotation; taking the one with w >= 0 keeps the angle at 180 degrees or
    // less.
    if (delta.w < 0.0f) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    // Rounding can push w just above 1, where acos would return NaN.
    const float w = std::min(1.0f, delta.w);
    const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // A rotation this small has no reliable axis, and the division below would blow up.
    if (sinHalf < 1e-6f) return Quaternion::identity();
    const float angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const Vector3 axis{delta.x / sinHalf, delta.y / sinHalf, delta.z / sinHalf};
    // A quaternion holds half the angle, so it repeats, sign included, every 720 degrees. Ten
    // times 90 is 900, which wraps to 180; the wrap is done in double, before the float cast loses
    // precision.
    return Quaternion::AngleAxis(static_cast<float>(std::fmod(angle * times, 360.0 * 2.0)), axis);
}

Quaternion RotationValue(const TweenRecord& r, double leg, float u) {
    const Quaternion start = ToQuaternion(r.start).normalized();
    const Quaternion end = ToQuaternion(r.end).normalized();
    if (leg == 0.0) return Quaternion::SlerpUnclamped(start, end, u);
    // The turn that leads from start to end when applied on the left. With a 90 degree turn, leg 2
    // runs from 180 to 270 degrees past the start.
    const Quaternion delta = end * Quaternion::Inverse(start);
    const Quaternion from = Power(delta, leg) * start;
    return Quaternion::SlerpUnclamped(from, delta * from, u);
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A uniform z with a uniform angle spreads directions evenly over the sphere; without z the result
// lies on the unit circle in the xy plane. The number of draws differs between the two.
Vector3 RandomUnit(RandomGenerator& g, bool withZ) {
    const float angle = g.Range(0.0f, 2.0f * Mathf::PI);
    const float z = withZ ? g.Range(-1.0f, 1.0f) : 0.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Shake path: segment ends ("waypoints") 0 and N rest at the start value; the ones between swing
// to alternate sides of the shake's main axis, each turned by up to `randomness` degrees, or land
// anywhere in the strength box when fully random. A waypoint is drawn from its own reseed of the
// shake's generator, so any point of the path can be recomputed (Goto, yoyo) without storage.
Vector3 Waypoint(TweenRecord& r, int k) {
    if (k <= 0 || k >= r.shakeSegments) return Vector3::zero();
    RandomGenerator& g = r.shakeRandom;
    g.Seed(r.shakeSeed ^ (static_cast<std::uint64_t>(k) * 0x9E3779B97F4A7C15ULL));
    const bool withZ = r.shake.shakeZ;
    Vector3 d;
    if (r.shake.fullyRandom) {
        d = {g.Range(-1.0f, 1.0f), g.Range(-1.0f, 1.0f), withZ ? g.Range(-1.0f, 1.0f) : 0.0f};
    } else {
        const float spread = Mathf::Clamp(r.shake.randomness, 0.0f, 180.0f);
        const float angle = g.Range(-spread, spread);
        // Turning about the forward axis keeps a flat shake in the xy plane.
        Vector3 turnAxis = Vector3::forward();
        if (withZ) {
            // The cross product gives an axis perpendicular to the main one, so the turn tilts the
            // swing by the full angle. It is zero when the two directions are parallel, hence the
            // fallbacks to up and then right.
            turnAxis = Vector3::Cross(r.shakeAxis, RandomUnit(g, true)).normalized();
            if (turnAxis.sqrMagnitude() == 0.0f) turnAxis = Vector3::Cross(r.shakeAxis, Vector3::up()).normalized();
            if (turnAxis.sqrMagnitude() == 0.0f) turnAxis = Vector3::right();
        }
        d = Quaternion::AngleAxis(angle, turnAxis) * r.shakeAxis;
        // Odd waypoints stay on the main axis's side and even ones go to the opposite side, which
        // makes the path swing back and forth.
        if (k % 2 == 0) d = -d;
        d = {Mathf::Clamp(d.x, -1.0f, 1.0f), Mathf::Clamp(d.y, -1.0f, 1.0f), withZ ? Mathf::Clamp(d.z, -1.0f, 1.0f) : 0.0f};
    }
    // Each component of d is within [-1, 1], so no axis leaves its strength: d = (0.5, -1, 0) with
    // strength (2, -3, 1) gives (1, -3, 0).
    return Vector3::Scale(d, Abs(r.strength));
}

void PrepareShake(TweenRecord& r) {
    const float vibrato = r.shake.vibrato > 0.0f ? r.shake.vibrato : 1.0f;
    // Vibrato 10 over 0.25 seconds gives 2.5, rounded up to 3 segments. The minimum of 2 leaves at
    // least one moving waypoint between the resting ends, and the maximum keeps the cast to int in
    // range.
    const double segments = std::ceil(static_cast<double>(vibrato) * std::max(0.0f, r.duration));
    r.shakeSegments = static_cast<int>(std::clamp(segments, 2.0, 100000.0));
    // The main axis leans towards the strongest axes, so a shake of strength (1, 0, 0) swings
    // along x instead of wasting its swing on an axis it may not move.
    r.shakeRandom.Seed(r.shakeSeed);
    const Vector3 unit = RandomUnit(r.shakeRandom, r.shake.shakeZ);
    Vector3 axis = Vector3::Scale(unit, Abs(r.strength)).normalized();
    // With zero strength any axis will do, since Waypoint scales by the strength and the offset
    // stays zero.
    if (axis.sqrMagnitude() == 0.0f) axis = unit;
    r.shakeAxis = axis;
    // Pooled records are reused, so waypoints cached by an earlier shake must be dropped or
    // segment 0 could replay them.
    r.cachedSegment = -1;
}

Vector3 ShakeOffset(TweenRecord& r, float u) {
    u = Mathf::Clamp01(u);
    const int n = r.shakeSegments;
    const float x = u * static_cast<float>(n);
    // With 5 segments, u = 0.5 gives x = 2.5: segment 2, halfway. At u = 1 the floor would be 5,
    // one past the last, so it is held at 4 with s = 1, which lands on the final resting waypoint.
    const int k = std::min(static_cast<int>(std::floor(x)), n - 1);
    float s = Mathf::Clamp01(x - static_cast<float>(k));
    // Smoothstep: the speed is zero at each waypoint, so the path turns there without a jerk.
    s = s * s * (3.0f - 2.0f * s);
    // Computing a waypoint means reseeding the generator, so both ends are kept until the segment
    // changes.
    if (k != r.cachedSegment) {
        r.cachedFrom = Waypoint(r, k);
        r.cachedTo = Waypoint(r, k + 1);
        r.cachedSegment = k;
    }
    Vector3 offset = Mix(r.cachedFrom, r.cachedTo, s);
    if (r.shake.fadeOut) offset *= (1.0f - u);
    return offset;
}

// Offsets are added to the captured start, not to the current value, so they never pile up. With
// shakeZ off, z passes through as read.
Vector3 Shaken(const TweenRecord& r, Vector3 current, Vector3 offset) {
    current.x = r.start.x + offset.x;
    current.y = r.start.y + offset.y;
    if (r.shake.shakeZ) current.z = r.start.z + offset.z;
    return current;
}

}  // namespace

void TweenWriter::CaptureStart(TweenRecord& r) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Float: r.start = {r.getFloat(), 0, 0, 0}; break;
        case TweenKind::Int: r.startInt = r.getInt(); break;
        case TweenKind::Vector3:
        case TweenKind::ShakeVector3: r.start = FromVector(r.getVector()); break;
        case TweenKind::Color: r.start = FromColor(r.getColor()); break;
        case TweenKind::Alpha: r.start = {r.getColor().a, 0, 0, 0}; break;
        case TweenKind::Position: r.start = FromVector(t->position()); break;
        case TweenKind::LocalPosition:
        case TweenKind::ShakePosition: r.start = FromVector(t->localPosition()); break;
        case TweenKind::LocalPositionY: r.start = {t->localPosition().y, 0, 0, 0}; break;
        case TweenKind::LocalScale: r.start = FromVector(t->localScale()); break;
        case TweenKind::Rotation: r.start = FromQuaternion(t->rotation()); break;
        case TweenKind::LocalRotation:
        case TweenKind::ShakeRotation: r.start = FromQuaternion(t->localRotation()); break;
        case TweenKind::Euler: r.start = FromVector(t->eulerAngles()); break;
        case TweenKind::LocalEuler: r.start = FromVector(t->localEulerAngles()); break;
        case TweenKind::Sequence: break;
    }
    if (r.kind == TweenKind::ShakePosition || r.kind == TweenKind::ShakeRotation || r.kind == TweenKind::ShakeVector3)
        PrepareShake(r);
    // Set last, so a getter that throws leaves the record not started.
    r.started = true;
}

void TweenWriter::Apply(TweenRecord& r, double leg, float u) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Float: r.setFloat(LegValue(r, leg, u).x); break;
        case TweenKind::Int: {
            // Doubles hold the difference of any two ints exactly. From 10 to 20 at u = 0.25 the
            // blend is 12.5, which std::round takes to 13.
            const double step = r.endInt - r.startInt;
            const double from = r.startInt + step * leg;
            const double to = leg == 0.0 ? r.endInt : from + step;
            const double v = std::round((1.0 - u) * from + u * to);
            // Later legs or an overshooting ease can leave the int range, where the cast would be
            // undefined.
            r.setInt(static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
            break;
        }
        case TweenKind::Vector3: r.setVector(ToVector(LegValue(r, leg, u))); break;
        case TweenKind::Color: r.setColor(ToColor(LegValue(r, leg, u))); break;
        case TweenKind::Alpha: {
            Color c = r.getColor();
            c.a = LegValue(r, leg, u).x;
            r.setColor(c);
            break;
        }
        case TweenKind::Position: t->SetPosition(ToVector(LegValue(r, leg, u))); break;
        case TweenKind::LocalPosition: t->SetLocalPosition(ToVector(LegValue(r, leg, u))); break;
        case TweenKind::LocalPositionY: {
            // Reads the position back at each write so that x and z stay free for other code to
            // move.
            Vector3 p = t->localPosition();
            p.y = LegValue(r, leg, u).x;
            t->SetLocalPosition(p);
            break;
        }
        case TweenKind::LocalScale: t->SetLocalScale(ToVector(LegValue(r, leg, u))); break;
        case TweenKind::Rotation: t->SetRotation(RotationValue(r, leg, u)); break;
        case TweenKind::LocalRotation: t->SetLocalRotation(RotationValue(r, leg, u)); break;
        case TweenKind::Euler: t->SetEulerAngles(ToVector(LegValue(r, leg, u))); break;
        case TweenKind::LocalEuler: t->SetLocalEulerAngles(ToVector(LegValue(r, leg, u))); break;
        // Shakes ignore the leg, so an incremental loop does not shift their path.
        case TweenKind::ShakePosition: t->SetLocalPosition(Shaken(r, t->localPosition(), ShakeOffset(r, u))); break;
        case TweenKind::ShakeVector3: r.setVector(Shaken(r, r.getVector(), ShakeOffset(r, u))); break;
        case TweenKind::ShakeRotation:
            // Multiplying on the right turns about the start rotation's own axes rather than the
            // parent's.
            t->SetLocalRotation(ToQuaternion(r.start) * Quaternion::Euler(ShakeOffset(r, u)));
            break;
        case TweenKind::Sequence: break;
    }
}

}  // namespace Engine
