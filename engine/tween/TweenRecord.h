#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeOptions.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

// Engine-internal: what a pooled tween drives.
enum class TweenKind : std::uint8_t {
    Float,
    Int,
    Vector3,
    Color,
    Alpha,
    Position,
    LocalPosition,
    LocalPositionY,
    LocalScale,
    Rotation,
    LocalRotation,
    Euler,
    LocalEuler,
    ShakePosition,
    ShakeRotation,
    ShakeVector3,
    Sequence,
};

// One place on a sequence's timeline: a member tween, or a callback (memberGeneration 0).
struct SequenceEntry {
    std::uint32_t memberIndex = 0;
    std::uint32_t memberGeneration = 0;
    double start = 0;
    double span = 0;
    double lastPosition = -1;  // member position last rendered; negative before the first
    bool fired = false;        // OnComplete or callback already run in this pass
    TweenCallback callback;
};

// Engine-internal: one slot of the tween pool. Reused slots are reset field by field, and the
// callbacks and vectors keep their storage, so a warm pool does not allocate.
struct TweenRecord {
    std::uint32_t generation = 1;
    bool alive = false;
    bool started = false;  // start value taken
    bool paused = false;
    bool unscaled = false;
    bool hasCurve = false;
    bool inSequence = false;
    bool hasTarget = false;
    bool inOnComplete = false;  // a member's OnComplete is running from this record
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0;
    float duration = 0;
    double elapsed = 0;  // time along its own timeline, delay included
    std::int64_t createdFrame = 0;

    ObjectHandle target{};
    Transform* transform = nullptr;

    Vector4 start{}, end{};  // floats, vectors, colours (rgba) and quaternions (xyzw)
    double startInt = 0, endInt = 0;
    AnimationCurve curve;

    Vector3 strength{};
    ShakeOptions shake{};
    std::uint64_t shakeSeed = 0;
    int shakeSegments = 2;
    Vector3 shakeAxis{};
    int cachedSegment = -1;
    Vector3 cachedFrom{}, cachedTo{};
    RandomGenerator shakeRandom;

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    TweenCallback onComplete;

    std::vector<SequenceEntry> entries;
    double sequenceDuration = 0;
    double lastAddedStart = 0;
    std::int64_t sequenceLeg = 0;
    double sequenceLocal = 0;
    bool sequenceStarted = false;
};

}  // namespace Engine
