#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSettings.h"

namespace Engine {

namespace {
// A member's place on its sequence's timeline was laid out from its delay and loops.
bool RefuseIfInSequence(const TweenRecord& r) {
    if (!r.inSequence) return false;
    Debug::LogError("Tween: a tween inside a sequence keeps the delay and loops it had when it was added");
    return true;
}
}  // namespace

bool Tween::IsActive() const { return TweenPool::Resolve(*this) != nullptr; }

bool Tween::IsPaused() const {
    const TweenRecord* r = TweenPool::Resolve(*this);
    return r != nullptr && r->paused;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) {
        // The default is resolved now, so changing it later does not affect this tween.
        r->ease = ease == Ease::Unset ? TweenSettings::DefaultEase() : ease;
        // Rendering prefers the curve while this flag is set, so the ease would otherwise be
        // ignored.
        r->hasCurve = false;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) {
        r->curve = curve;
        r->hasCurve = true;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // NaN, infinite and negative delays become 0; an infinite one would keep the tween from ever
    // starting.
    if (TweenRecord* r = TweenPool::Resolve(*this); r != nullptr && !RefuseIfInSequence(*r))
        r->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = TweenPool::Resolve(*this); r != nullptr && !RefuseIfInSequence(*r)) {
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) r->unscaled = unscaled;
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    TweenRecord* r = TweenPool::Resolve(*this);
    if (r == nullptr) return *this;
    if (r->inOnComplete) {
        Debug::LogError("Tween: OnComplete cannot be replaced while it runs");
        return *this;
    }
    r->onComplete = std::move(callback);
    return *this;
}

void Tween::Complete() const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::Complete(*r);
}

void Tween::Kill(bool complete) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::Kill(*r, complete);
}

void Tween::Pause() const {
    // Members are skipped because their sequence moves them without looking at their own paused
    // flag.
    if (TweenRecord* r = TweenPool::Resolve(*this); r != nullptr && !r->inSequence) r->paused = true;
}

void Tween::Play() const {
    if (TweenRecord* r = TweenPool::Resolve(*this); r != nullptr && !r->inSequence) r->paused = false;
}

void Tween::Goto(float time, bool andPlay) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::Goto(*r, time, andPlay);
}

}  // namespace Engine
