#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens, made by Tweens::CreateSequence. Members are laid out when they are added,
// which must happen before the sequence takes its first step; from then on the sequence drives
// them (their own Complete, Pause, Play and Goto do nothing). Each member still takes its start
// value when the timeline first reaches it, and a restart loop rewinds the members to those first
// start values. Sequences run on linear time (their ease is ignored), and an incremental loop
// counts as a restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the start of the most recently added tween, interval or callback.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atTime, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    // Runs each time the timeline passes this point going forward.
    Sequence AppendCallback(TweenCallback callback) const;

    // Length of one leg, in seconds.
    float Duration() const;

private:
    friend class TweenPool;
    Sequence(std::uint32_t index, std::uint32_t generation) : Tween(index, generation) {}
};

}  // namespace Engine
