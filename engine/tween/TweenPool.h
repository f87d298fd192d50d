#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

class Object;

// Engine-internal: the pool of tween records, their clock, loops, sequences and lifecycle. A
// record is reused once it has died; its slot's generation grows at death so old handles read
// dead at once, and slots go back to the free list only between callbacks, so a callback never
// runs from a slot that is being refilled.
class TweenPool {
public:
    // A fresh record of `kind`, created this frame and first stepped next frame. Registers the
    // frame and reset hooks on first use.
    static TweenRecord& Create(TweenKind kind, const Object* target, float duration, Tween& handle);
    static Sequence CreateSequence(const Object* target);

    static TweenRecord* Resolve(const Tween& handle) { return Resolve(handle._index, handle._generation); }
    static TweenRecord* Resolve(std::uint32_t index, std::uint32_t generation);

    static void Complete(TweenRecord& r);
    static void Kill(TweenRecord& r, bool complete);
    static void Goto(TweenRecord& r, double time, bool andPlay);

    enum class Placement { End, WithLast, At };
    static void AddMember(TweenRecord& sequence, const Tween& member, Placement placement, double atTime);
    static void AddInterval(TweenRecord& sequence, double seconds);
    static void AddCallback(TweenRecord& sequence, TweenCallback callback);

    static int KillTarget(const Object* target, bool complete);
    static int KillAll(bool complete);
    static int ActiveCount();
    static std::uint64_t NextShakeSeed();

private:
    static void Update();
    static void ResetForTests();
};

}  // namespace Engine
