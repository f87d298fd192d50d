#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeOptions.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;
class Transform;

// Makes tweens. Every tween names the object it drives (the transform, or the component a getter
// and setter reach into). Like the object itself, the tween keeps working until the end of the
// frame in which the object is destroyed; from the next frame on it is killed without completing.
// A tween made in frame F takes its first step in frame F + 1 and takes its start value when it
// first plays, after its delay; a duration <= 0 ends at the first step, loops or not. A null or
// freed target, or a missing getter or setter, logs an error and returns an empty handle.
class Tweens {
public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;
    using IntGetter = std::function<int()>;
    using IntSetter = std::function<void(int)>;
    using Vector3Getter = std::function<Vector3()>;
    using Vector3Setter = std::function<void(Vector3)>;
    using ColorGetter = std::function<Color()>;
    using ColorSetter = std::function<void(Color)>;

    static Tween ToFloat(const Object* target, FloatGetter getter, FloatSetter setter, float end, float duration);
    // For count-ups: the setter gets the rounded value, and the last write is exactly `end`.
    static Tween ToInt(const Object* target, IntGetter getter, IntSetter setter, int end, float duration);
    static Tween ToVector3(const Object* target, Vector3Getter getter, Vector3Setter setter, Vector3 end,
                           float duration);
    static Tween ToColor(const Object* target, ColorGetter getter, ColorSetter setter, Color end, float duration);
    // Moves only the alpha, reading the colour back at each write so other channels stay free.
    static Tween ToAlpha(const Object* target, ColorGetter getter, ColorSetter setter, float endAlpha,
                         float duration);

    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween LocalMoveY(Transform* transform, float endY, float duration);
    static Tween LocalScale(Transform* transform, Vector3 end, float duration);
    // The short way round (Slerp).
    static Tween Rotate(Transform* transform, Quaternion end, float duration);
    static Tween LocalRotate(Transform* transform, Quaternion end, float duration);
    // Interpolates the Euler angles themselves, so 0 -> 360 is a full turn. The start angles are
    // the ones read back from the rotation, each in [0, 360).
    static Tween RotateEuler(Transform* transform, Vector3 endEuler, float duration);
    static Tween LocalRotateEuler(Transform* transform, Vector3 endEuler, float duration);

    // Shakes start and end at the start value and keep each axis within `strength` (degrees for
    // rotation). They move on linear time unless given an ease. Position shakes move the local
    // position; rotation shakes turn the local rotation by Euler offsets.
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, ShakeOptions options = {});
    static Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, ShakeOptions options = {});
    static Tween Shake(const Object* target, Vector3Getter getter, Vector3Setter setter, float duration,
                       Vector3 strength, ShakeOptions options = {});

    // An empty sequence; with a target it dies with that object like any tween.
    static Sequence CreateSequence(const Object* target = nullptr);

    // Kills (or completes) the tweens that name `target`, sequences and their members included.
    // Returns how many were stopped.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Live tweens, sequences and their members included.
    static int ActiveCount();
};

}  // namespace Engine
