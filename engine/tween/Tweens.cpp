/*
 * Validates the arguments of a new tween, takes a record from TweenPool and fills in what it
 * drives and where it ends. The checks come before TweenPool::Create, so a refused call logs an
 * error, takes no record and returns an empty handle. End values are packed into the record's
 * Vector4 in the layout TweenWriter reads for that kind. No start value is read here; the getter
 * or transform is stored so that TweenWriter::CaptureStart can do it later. The kill and count
 * calls pass straight through to the pool.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"

namespace Engine {

namespace {

constexpr const char* kBadTarget = "Tweens: the target object is null or destroyed";
constexpr const char* kNoAccessors = "Tweens: a getter and a setter are required";

// The null test comes first because GetHandle is called through the pointer.
bool TargetUsable(const Object* target) {
    if (target != nullptr && Object::IsAlive(target->GetHandle())) return true;
    Debug::LogError(kBadTarget);
    return false;
}

// A template, so one check serves each pair of std::function types; an empty std::function
// converts to false. The arguments are only borrowed, leaving the caller free to move them
// afterwards.
template <class G, class S>
bool AccessorsUsable(const G& getter, const S& setter) {
    if (getter && setter) return true;
    Debug::LogError(kNoAccessors);
    return false;
}

// NaN compares false with everything, so a test such as duration <= 0 would miss it. Negative
// durations pass through unchanged.
float CleanDuration(float duration) { return std::isnan(duration) ? 0.0f : duration; }

Vector4 FromVector(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }

// Shared path of the plain transform tweens: the transform is both the target, whose life bounds
// the tween, and the thing written to. Create receives it only as an Object, so the typed pointer
// has to be set here.
Tween TransformTween(TweenKind kind, Transform* transform, Vector4 end, float duration) {
    if (!TargetUsable(transform)) return {};
    Tween handle;
    TweenRecord& r = TweenPool::Create(kind, transform, CleanDuration(duration), handle);
    r.transform = transform;
    r.end = end;
    return handle;
}

// Callers must have checked the target already. No end value is set, because a shake comes back to
// its start. The seed is stored in the record so that TweenWriter can recompute the same waypoints
// at any time.
TweenRecord& ShakeRecord(TweenKind kind, const Object* target, float duration, Vector3 strength,
                         const ShakeOptions& options, Tween& handle) {
    TweenRecord& r = TweenPool::Create(kind, target, CleanDuration(duration), handle);
    r.strength = strength;
    r.shake = options;
    r.shakeSeed = TweenPool::NextShakeSeed();
    return r;
}

}  // namespace

Tween Tweens::ToFloat(const Object* target, FloatGetter getter, FloatSetter setter, float end, float duration) {
    // A bad target short-circuits the accessor check, so one call logs at most one error.
    if (!TargetUsable(target) || !AccessorsUsable(getter, setter)) return {};
    Tween handle;
    TweenRecord& r = TweenPool::Create(TweenKind::Float, target, CleanDuration(duration), handle);
    // The getter is kept along with the setter because the start value is read only when the tween
    // first plays.
    r.getFloat = std::move(getter);
    r.setFloat = std::move(setter);
    // Scalars travel in x; TweenWriter ignores the other three components for this kind.
    r.end = {end, 0, 0, 0};
    return handle;
}

Tween Tweens::ToInt(const Object* target, IntGetter getter, IntSetter setter, int end, float duration) {
    if (!TargetUsable(target) || !AccessorsUsable(getter, setter)) return {};
    Tween handle;
    TweenRecord& r = TweenPool::Create(TweenKind::Int, target, CleanDuration(duration), handle);
    r.getInt = std::move(getter);
    r.setInt = std::move(setter);
    // Stored as a double, which holds every int exactly; a float would start to lose units above
    // 16,777,216.
    r.endInt = end;
    return handle;
}

Tween Tweens::ToVector3(const Object* target, Vector3Getter getter, Vector3Setter setter, Vector3 end,
                        float duration) {
    if (!TargetUsable(target) || !AccessorsUsable(getter, setter)) return {};
    Tween handle;
    TweenRecord& r = TweenPool::Create(TweenKind::Vector3, target, CleanDuration(duration), handle);
    r.getVector = std::move(getter);
    r.setVector = std::move(setter);
    r.end = FromVector(end);
    return handle;
}

Tween Tweens::ToColor(const Object* target, ColorGetter getter, ColorSetter setter, Color end, float duration) {
    if (!TargetUsable(target) || !AccessorsUsable(getter, setter)) return {};
    Tween handle;
    TweenRecord& r = TweenPool::Create(TweenKind::Color, target, CleanDuration(duration), handle);
    r.getColor = std::move(getter);
    r.setColor = std::move(setter);
    // Channels go into x, y, z, w in rgba order, matching how TweenWriter unpacks them.
    r.end = {end.r, end.g, end.b, end.a};
    return handle;
}

// Takes the same accessors as ToColor, but here the getter runs at each write as well as at the
// start, so it must stay cheap and valid for the whole tween.
Tween Tweens::ToAlpha(const Object* target, ColorGetter getter, ColorSetter setter, float endAlpha, float duration) {
    if (!TargetUsable(target) || !AccessorsUsable(getter, setter)) return {};
    Tween handle;
    TweenRecord& r = TweenPool::Create(TweenKind::Alpha, target, CleanDuration(duration), handle);
    r.getColor = std::move(getter);
    r.setColor = std::move(setter);
    // Alpha sits in x, not in w where a full colour keeps it.
    r.end = {endAlpha, 0, 0, 0};
    return handle;
}

Tween Tweens::Move(Transform* transform, Vector3 end, float duration) {
    return TransformTween(TweenKind::Position, transform, FromVector(end), duration);
}

Tween Tweens::LocalMove(Transform* transform, Vector3 end, float duration) {
    return TransformTween(TweenKind::LocalPosition, transform, FromVector(end), duration);
}

Tween Tweens::LocalMoveY(Transform* transform, float endY, float duration) {
    // The height goes in x, since TweenWriter reads single numbers from there; placed in y it
    // would be ignored and the tween would head for 0.
    return TransformTween(TweenKind::LocalPositionY, transform, {endY, 0, 0, 0}, duration);
}

Tween Tweens::LocalScale(Transform* transform, Vector3 end, float duration) {
    return TransformTween(TweenKind::LocalScale, transform, FromVector(end), duration);
}

Tween Tweens::Rotate(Transform* transform, Quaternion end, float duration) {
    // The quaternion need not be unit length: TweenWriter normalises both ends before it blends.
    return TransformTween(TweenKind::Rotation, transform, {end.x, end.y, end.z, end.w}, duration);
}

Tween Tweens::LocalRotate(Transform* transform, Quaternion end, float duration) {
    return TransformTween(TweenKind::LocalRotation, transform, {end.x, end.y, end.z, end.w}, duration);
}

Tween Tweens::RotateEuler(Transform* transform, Vector3 endEuler, float duration) {
    // The angles are kept as given, not wrapped: from 0 to 720 about one axis, u = 0.5 is at 360
    // and the whole tween makes two turns.
    return TransformTween(TweenKind::Euler, transform, FromVector(endEuler), duration);
}

Tween Tweens::LocalRotateEuler(Transform* transform, Vector3 endEuler, float duration) {
    return TransformTween(TweenKind::LocalEuler, transform, FromVector(endEuler), duration);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, Vector3 strength, ShakeOptions options) {
    if (!TargetUsable(transform)) return {};
    Tween handle;
    // The shake kinds that drive a transform need this pointer for both capturing and writing;
    // ShakeRecord sets only what all shakes share.
    ShakeRecord(TweenKind::ShakePosition, transform, duration, strength, options, handle).transform = transform;
    return handle;
}

Tween Tweens::ShakeRotation(Transform* transform, float duration, Vector3 strength, ShakeOptions options) {
    if (!TargetUsable(transform)) return {};
    Tween handle;
    ShakeRecord(TweenKind::ShakeRotation, transform, duration, strength, options, handle).transform = transform;
    return handle;
}

Tween Tweens::Shake(const Object* target, Vector3Getter getter, Vector3Setter setter, float duration,
                    Vector3 strength, ShakeOptions options) {
    if (!TargetUsable(target) || !AccessorsUsable(getter, setter)) return {};
    Tween handle;
    TweenRecord& r = ShakeRecord(TweenKind::ShakeVector3, target, duration, strength, options, handle);
    // The getter is also called at each write, because a shake without z hands the current z back
    // to the setter.
    r.getVector = std::move(getter);
    r.setVector = std::move(setter);
    return handle;
}

Sequence Tweens::CreateSequence(const Object* target) {
    // Null is allowed here and means a sequence bound to no object; only a given target has to be
    // alive.
    if (target != nullptr && !TargetUsable(target)) return {};
    return TweenPool::CreateSequence(target);
}

int Tweens::Kill(const Object* target, bool complete) { return TweenPool::KillTarget(target, complete); }

int Tweens::KillAll(bool complete) { return TweenPool::KillAll(complete); }

int Tweens::ActiveCount() { return TweenPool::ActiveCount(); }

}  // namespace Engine
