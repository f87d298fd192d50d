#include "engine/tween/Sequence.h"

#include "engine/tween/TweenPool.h"

namespace Engine {

Sequence Sequence::Append(Tween tween) const {
    // Placement::End ignores the time argument.
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::AddMember(*r, tween, TweenPool::Placement::End, 0.0);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (TweenRecord* r = TweenPool::Resolve(*this))
        TweenPool::AddMember(*r, tween, TweenPool::Placement::WithLast, 0.0);
    return *this;
}

Sequence Sequence::Insert(float atTime, Tween tween) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::AddMember(*r, tween, TweenPool::Placement::At, atTime);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::AddInterval(*r, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::AddCallback(*r, std::move(callback));
    return *this;
}

// Grows as entries are added: a 1 s tween plus a 2 s one inserted at 3 gives 5.
float Sequence::Duration() const {
    const TweenRecord* r = TweenPool::Resolve(*this);
    return r != nullptr ? static_cast<float>(r->sequenceDuration) : 0.0f;
}

}  // namespace Engine
