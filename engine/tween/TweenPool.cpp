#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenWriter.h"

namespace Engine {

namespace {

// A span is over once its elapsed time is within this of its length, so that frame steps summed
// in double end an N-frame tween in exactly N frames.
constexpr double kEpsilon = 1e-6;
constexpr std::uint64_t kShakeSeed = 0x5eed5a4b3c2d1e0fULL;
// Any slot may come back as a sequence, so each keeps room for a typical timeline.
constexpr std::size_t kReservedEntries = 8;
// The fewest slots the pool adds at once.
constexpr std::size_t kSlotBatch = 32;

struct PoolState {
    std::deque<TweenRecord> records;  // a deque keeps records in place while the pool grows
    std::vector<std::uint32_t> active;  // live and freshly dead slots, in creation order
    std::vector<std::uint32_t> freeSlots;
    bool updating = false;
    int callbackDepth = 0;
    bool hasDead = false;
    RandomGenerator shakeSeeds{kShakeSeed};
};

PoolState& State() {
    static auto* state = new PoolState();
    return *state;
}

// Runs a getter, setter or callback; an exception is logged and reported as false.
template <class F>
bool Guarded(F&& f) {
    PoolState& s = State();
    ++s.callbackDepth;
    bool ok = false;
    InvokeGuarded([&] {
        f();
        ok = true;
    });
    --s.callbackDepth;
    return ok;
}

// An object marked for destruction keeps working until the end of its frame, like its tasks; the
// first step after it has been freed kills the tween.
bool TargetAlive(const TweenRecord& r) { return !r.hasTarget || Object::IsAlive(r.target); }

double LegLength(const TweenRecord& r) {
    return r.kind == TweenKind::Sequence ? r.sequenceDuration : static_cast<double>(r.duration);
}

bool HasNoLength(const TweenRecord& r) { return !(LegLength(r) > 0.0); }

bool IsEndless(const TweenRecord& r) { return r.loops < 0 && !HasNoLength(r); }

// Delay plus every leg; a tween with no length ends as its delay does.
double Span(const TweenRecord& r) {
    if (HasNoLength(r)) return r.delay;
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return r.delay + LegLength(r) * r.loops;
}

std::int64_t LastLeg(const TweenRecord& r) { return r.loops > 0 ? r.loops - 1 : 0; }

// Leg and fraction of it at `time` past the delay; a leg is over within kEpsilon of its end.
void Locate(const TweenRecord& r, double time, std::int64_t& leg, double& fraction) {
    const double length = LegLength(r);
    if (!(length > 0.0)) {
        leg = LastLeg(r);
        fraction = 1.0;
        return;
    }
    double legs = std::floor((std::max(0.0, time) + kEpsilon) / length);
    if (r.loops > 0) legs = std::min(legs, static_cast<double>(r.loops - 1));
    legs = std::min(legs, 9.0e15);  // stays exact as an integer
    leg = static_cast<std::int64_t>(legs);
    fraction = std::clamp((time - legs * length) / length, 0.0, 1.0);
}

void Release(TweenRecord& r) {
    r.getFloat = nullptr;
    r.setFloat = nullptr;
    r.getInt = nullptr;
    r.setInt = nullptr;
    r.getVector = nullptr;
    r.setVector = nullptr;
    r.getColor = nullptr;
    r.setColor = nullptr;
    r.onComplete = nullptr;
    r.entries.clear();
    r.curve = AnimationCurve();
    r.transform = nullptr;
}

void ResetFields(TweenRecord& r) {
    r.alive = false;
    r.started = false;
    r.paused = false;
    r.unscaled = false;
    r.hasCurve = false;
    r.inSequence = false;
    r.hasTarget = false;
    r.inOnComplete = false;
    r.kind = TweenKind::Float;
    r.ease = TweenSettings::DefaultEase();
    r.loopType = LoopType::Restart;
    r.loops = 1;
    r.delay = 0;
    r.duration = 0;
    r.elapsed = 0;
    r.createdFrame = 0;
    r.target = {};
    r.transform = nullptr;
    r.start = r.end = {};
    r.startInt = r.endInt = 0;
    r.strength = {};
    r.shake = {};
    r.shakeSeed = 0;
    r.shakeSegments = 2;
    r.shakeAxis = {};
    r.cachedSegment = -1;
    r.cachedFrom = r.cachedTo = {};
    r.sequenceDuration = 0;
    r.lastAddedStart = 0;
    r.sequenceLeg = 0;
    r.sequenceLocal = 0;
    r.sequenceStarted = false;
}

void Compact() {
    PoolState& s = State();
    std::size_t kept = 0;
    for (std::uint32_t index : s.active) {
        TweenRecord& r = s.records[index];
        if (r.alive) {
            s.active[kept++] = index;
        } else {
            Release(r);
            s.freeSlots.push_back(index);
        }
    }
    s.active.resize(kept);
    s.hasDead = false;
}

void KillRecord(TweenRecord& r);

void KillMembers(TweenRecord& sequence) {
    for (SequenceEntry& e : sequence.entries)
        if (TweenRecord* m = TweenPool::Resolve(e.memberIndex, e.memberGeneration)) KillRecord(*m);
}

void KillRecord(TweenRecord& r) {
    if (!r.alive) return;
    r.alive = false;
    if (++r.generation == 0) r.generation = 1;
    State().hasDead = true;
    if (r.kind == TweenKind::Sequence) KillMembers(r);
}

bool Start(TweenRecord& r) {
    if (!TargetAlive(r)) {
        KillRecord(r);
        return false;
    }
    if (!Guarded([&] { TweenWriter::CaptureStart(r); })) {
        KillRecord(r);
        return false;
    }
    return true;
}

void SequenceRender(TweenRecord& s, std::int64_t leg, double local);

// Writes the value at `fraction` of leg `leg`, yoyo legs running backwards.
void Render(TweenRecord& r, std::int64_t leg, double fraction) {
    const bool backward = r.loopType == LoopType::Yoyo && (leg % 2) == 1;
    const double f = backward ? 1.0 - fraction : fraction;
    if (!TargetAlive(r)) {
        KillRecord(r);
        return;
    }
    if (r.kind == TweenKind::Sequence) {
        SequenceRender(r, leg, f * r.sequenceDuration);
        return;
    }
    const float lf = static_cast<float>(f);
    const float u = r.hasCurve ? r.curve.Evaluate(lf) : EaseValue(r.ease, lf);
    const double valueLeg = r.loopType == LoopType::Incremental ? static_cast<double>(leg) : 0.0;
    if (!Guarded([&] { TweenWriter::Apply(r, valueLeg, u); })) KillRecord(r);
}

// Writes the end of the last leg, dies, then runs OnComplete (from the dead slot, which is not
// reused while a callback runs).
void Finish(TweenRecord& r) {
    Render(r, LastLeg(r), 1.0);
    if (!r.alive) return;
    KillRecord(r);
    if (r.onComplete) Guarded([&] { r.onComplete(); });
}

// Moves a standalone tween to `position` on its own timeline (delay included).
void Advance(TweenRecord& r, double position) {
    if (r.started && position == r.elapsed) return;  // frozen: leave the value to others
    r.elapsed = position;
    if (position < r.delay - kEpsilon) return;
    if (!r.started && !Start(r)) return;
    if (position >= Span(r) - kEpsilon) {
        Finish(r);
        return;
    }
    std::int64_t leg = 0;
    double fraction = 0;
    Locate(r, position - r.delay, leg, fraction);
    Render(r, leg, fraction);
}

void RenderEntry(SequenceEntry& e, double to, bool forward) {
    const double local = to - e.start;
    if (e.memberGeneration == 0) {
        if (forward) {
            if (!e.fired && local >= -kEpsilon) {
                e.fired = true;
                if (e.callback) Guarded([&] { e.callback(); });
            }
        } else if (local < -kEpsilon) {
            e.fired = false;
        }
        return;
    }
    TweenRecord* m = TweenPool::Resolve(e.memberIndex, e.memberGeneration);
    if (m == nullptr) return;
    if (!m->started && local < -kEpsilon) return;  // not reached yet
    const double position = std::clamp(local, 0.0, e.span);
    if (position == e.lastPosition) return;
    e.lastPosition = position;
    if (position < m->delay - kEpsilon) {
        if (m->started) Render(*m, 0, 0.0);  // rewound into its delay: back to its start value
        return;
    }
    if (!m->started && !Start(*m)) return;
    if (position >= e.span - kEpsilon) {
        Render(*m, LastLeg(*m), 1.0);
        if (forward && m->alive && !e.fired) {
            e.fired = true;
            if (m->onComplete) {
                // A member stays alive, so its callback runs in place and must not be replaced meanwhile.
                m->inOnComplete = true;
                Guarded([&] { m->onComplete(); });
                m->inOnComplete = false;
            }
        }
        return;
    }
    e.fired = false;
    std::int64_t leg = 0;
    double fraction = 0;
    Locate(*m, position - m->delay, leg, fraction);
    Render(*m, leg, fraction);
}

// Moves the timeline of one leg to `to`: members in order going forward, in reverse going back,
// so that where members share a property the earliest one's start value wins on a rewind.
void SequenceMove(TweenRecord& s, double to) {
    const bool forward = to >= s.sequenceLocal;
    s.sequenceLocal = to;
    const std::size_t n = s.entries.size();
    for (std::size_t k = 0; k < n; ++k) {
        SequenceEntry& e = s.entries[forward ? k : n - 1 - k];
        RenderEntry(e, to, forward);
        if (!s.alive) return;
    }
}

void SequenceRender(TweenRecord& s, std::int64_t leg, double local) {
    if (!s.sequenceStarted) {
        s.sequenceStarted = true;
        s.sequenceLeg = 0;
        s.sequenceLocal = 0;
    }
    if (leg < s.sequenceLeg) s.sequenceLeg = leg;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    while (s.sequenceLeg < leg) {
        const bool backward = yoyo && (s.sequenceLeg % 2) == 1;
        SequenceMove(s, backward ? 0.0 : s.sequenceDuration);
        if (!s.alive) return;
        ++s.sequenceLeg;
        if (!yoyo) {
            SequenceMove(s, 0.0);  // restart: rewind every member to its first start value
            if (!s.alive) return;
        }
        for (SequenceEntry& e : s.entries) e.fired = false;
    }
    SequenceMove(s, local);
}

// Adds slots in one batch (the pool doubles, by kSlotBatch at least) and parks the new ones on the
// free list, lowest index on top. A new high of live tweens late in a run (a panel's tweens made
// from another tween's callback, while dead slots cannot be reclaimed) then finds a slot ready
// instead of allocating in that frame. The free and active lists get room for every slot, so
// neither grows in a frame either.
void GrowSlots(PoolState& s) {
    const std::size_t first = s.records.size();
    const std::size_t added = std::max(kSlotBatch, first);
    for (std::size_t i = 0; i < added; ++i) s.records.emplace_back().entries.reserve(kReservedEntries);
    s.freeSlots.reserve(s.records.size());
    s.active.reserve(s.records.size());
    for (std::size_t i = s.records.size(); i-- > first;) s.freeSlots.push_back(static_cast<std::uint32_t>(i));
}

void EnsureHooks(Application::Hook update, Application::Hook reset) {
    Application::AddPhaseHook(FramePhase::Tweens, update);
    Application::AddResetHook(ResetStage::Tweens, reset);
}

}  // namespace

TweenRecord* TweenPool::Resolve(std::uint32_t index, std::uint32_t generation) {
    PoolState& s = State();
    if (generation == 0 || index >= s.records.size()) return nullptr;
    TweenRecord& r = s.records[index];
    return r.alive && r.generation == generation ? &r : nullptr;
}

TweenRecord& TweenPool::Create(TweenKind kind, const Object* target, float duration, Tween& handle) {
    EnsureHooks(&TweenPool::Update, &TweenPool::ResetForTests);
    PoolState& s = State();
    if (s.freeSlots.empty() && s.hasDead && !s.updating && s.callbackDepth == 0) Compact();
    if (s.freeSlots.empty()) GrowSlots(s);
    const std::uint32_t index = s.freeSlots.back();
    s.freeSlots.pop_back();
    TweenRecord& r = s.records[index];
    ResetFields(r);
    r.alive = true;
    r.kind = kind;
    r.duration = duration;
    r.createdFrame = Time::frameCount();
    if (target != nullptr) {
        r.hasTarget = true;
        r.target = target->GetHandle();
    }
    // Shakes read as a path over time, so they move linearly unless given an ease.
    if (kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation || kind == TweenKind::ShakeVector3)
        r.ease = Ease::Linear;
    s.active.push_back(index);
    handle = Tween(index, r.generation);
    return r;
}

Sequence TweenPool::CreateSequence(const Object* target) {
    Tween handle;
    Create(TweenKind::Sequence, target, 0.0f, handle);
    return Sequence(handle._index, handle._generation);
}

void TweenPool::Complete(TweenRecord& r) {
    if (!r.alive || r.inSequence || IsEndless(r)) return;
    if (!r.started && !Start(r)) return;
    Finish(r);
}

void TweenPool::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    if (complete && !r.inSequence) {
        Complete(r);
        if (!r.alive) return;
    }
    KillRecord(r);
}

void TweenPool::Goto(TweenRecord& r, double time, bool andPlay) {
    if (!r.alive || r.inSequence) return;
    r.paused = !andPlay;
    Advance(r, r.delay + std::max(0.0, time));
}

void TweenPool::AddMember(TweenRecord& sequence, const Tween& member, Placement placement, double atTime) {
    if (!sequence.alive || sequence.kind != TweenKind::Sequence) return;
    if (sequence.started || sequence.inSequence) {
        Debug::LogError("Sequence: tweens can only be added before the sequence starts and before it joins another");
        return;
    }
    TweenRecord* m = Resolve(member);
    if (m == nullptr) return;
    if (m == &sequence || m->inSequence || m->started || m->elapsed > 0.0 || IsEndless(*m)) {
        Debug::LogError("Sequence: only a new, finite tween that is in no other sequence can be added");
        return;
    }
    double at = sequence.sequenceDuration;
    if (placement == Placement::WithLast) at = sequence.lastAddedStart;
    if (placement == Placement::At) at = std::max(0.0, atTime);
    SequenceEntry e;
    e.memberIndex = member._index;
    e.memberGeneration = member._generation;
    e.start = at;
    e.span = Span(*m);
    sequence.entries.push_back(std::move(e));
    m->inSequence = true;
    m->paused = false;
    sequence.lastAddedStart = at;
    sequence.sequenceDuration = std::max(sequence.sequenceDuration, at + Span(*m));
}

void TweenPool::AddInterval(TweenRecord& sequence, double seconds) {
    if (!sequence.alive || sequence.kind != TweenKind::Sequence) return;
    if (sequence.started || sequence.inSequence) {
        Debug::LogError("Sequence: tweens can only be added before the sequence starts and before it joins another");
        return;
    }
    sequence.lastAddedStart = sequence.sequenceDuration;
    if (seconds > 0.0) sequence.sequenceDuration += seconds;
}

void TweenPool::AddCallback(TweenRecord& sequence, TweenCallback callback) {
    if (!sequence.alive || sequence.kind != TweenKind::Sequence) return;
    if (sequence.started || sequence.inSequence) {
        Debug::LogError("Sequence: tweens can only be added before the sequence starts and before it joins another");
        return;
    }
    SequenceEntry e;
    e.start = sequence.sequenceDuration;
    e.callback = std::move(callback);
    sequence.entries.push_back(std::move(e));
    sequence.lastAddedStart = sequence.sequenceDuration;
}

int TweenPool::KillTarget(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    PoolState& s = State();
    const ObjectHandle handle = target->GetHandle();
    int stopped = 0;
    // Tweens that callbacks start while this runs are not touched.
    const std::size_t n = s.active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = s.records[s.active[i]];
        if (!r.alive || !r.hasTarget || !(r.target == handle)) continue;
        ++stopped;
        Kill(r, complete);
    }
    return stopped;
}

int TweenPool::KillAll(bool complete) {
    PoolState& s = State();
    int stopped = 0;
    const std::size_t n = s.active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = s.records[s.active[i]];
        if (!r.alive || r.inSequence) continue;
        ++stopped;
        Kill(r, complete);
    }
    return stopped;
}

int TweenPool::ActiveCount() {
    const PoolState& s = State();
    int live = 0;
    for (std::uint32_t index : s.active)
        if (s.records[index].alive) ++live;
    return live;
}

std::uint64_t TweenPool::NextShakeSeed() {
    RandomGenerator& g = State().shakeSeeds;
    const std::uint64_t high = g.NextUInt();
    return (high << 32u) | g.NextUInt();
}

void TweenPool::Update() {
    PoolState& s = State();
    s.updating = true;
    const std::int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made during this pass (in callbacks) are appended and wait for the next frame.
    const std::size_t n = s.active.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenRecord& r = s.records[s.active[i]];
        if (!r.alive || r.inSequence) continue;
        if (!TargetAlive(r)) {
            KillRecord(r);
            continue;
        }
        if (r.paused || r.createdFrame >= frame) continue;
        Advance(r, r.elapsed + (r.unscaled ? unscaled : scaled));
    }
    s.updating = false;
    if (s.hasDead && s.callbackDepth == 0) Compact();
}

void TweenPool::ResetForTests() {
    PoolState& s = State();
    for (std::uint32_t index : s.active) KillRecord(s.records[index]);
    s.updating = false;
    s.callbackDepth = 0;
    Compact();
    s.shakeSeeds.Seed(kShakeSeed);
    TweenSettings::ResetForTests();
}

}  // namespace Engine
