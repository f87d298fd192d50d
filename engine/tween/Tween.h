#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/InlineFunction.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {

// What a tween or a sequence calls back: kept inside the pooled tween for the small lambdas
// (a Ref and a few values) that game code hands over, so starting a tween does not allocate.
using TweenCallback = InlineFunction<void()>;

// What a tween does at the end of each leg when it loops.
enum class LoopType : std::uint8_t {
    Restart,      // each leg starts over from the start value
    Yoyo,         // odd legs replay the eased path backwards
    Incremental,  // each leg adds (end - start) to where the previous one ended
};

// Weak handle to a pooled tween. Once the tween has completed or been killed, every operation on
// the handle does nothing (the pool slot's generation no longer matches). Made by Tweens::...;
// the setters return the handle so they can be chained at creation.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPaused() const;

    // Unset means the default ease as it is now (TweenSettings::DefaultEase).
    Tween SetEase(Ease ease) const;
    // Progress = curve(normalised time); replaces the ease. An empty curve reads 0.
    Tween SetEase(const AnimationCurve& curve) const;
    // Waits this long before the first leg only.
    Tween SetDelay(float seconds) const;
    // Legs in all, the first included; -1 (any negative) loops forever, 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Runs on unscaled frame time, so a time scale of 0 does not freeze it.
    Tween SetUnscaledTime(bool unscaled = true) const;
    Tween OnComplete(TweenCallback callback) const;

    // Jumps to the end of the last leg (taking the start value first if it has not played yet)
    // and runs OnComplete before returning. Does nothing to an endless tween.
    void Complete() const;
    // Stops the tween where it stands; with complete = true it completes instead (an endless
    // tween is then just stopped).
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    // Jumps to `time` seconds after the delay (loops included) and writes the value there; reaching
    // the end completes the tween. Stays paused unless andPlay.
    void Goto(float time, bool andPlay = false) const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenPool;
    Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0 never names a live tween
};

}  // namespace Engine
