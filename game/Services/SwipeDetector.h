#pragma once
#include "Services/Swipe.h"
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::Services {

// Turns this frame's touches into a one-frame swipe pulse. It is a plain scene component, not a
// run system: it detects every frame, paused or not, and the consumers decide what to ignore.
// All touches share one start point and one current point.
class SwipeDetector : public Engine::Component, public Engine::InstanceSlot<SwipeDetector, General::SingleObjectRule> {
public:
    // Registers this object when no live detector is registered; a second one logs the
    // single-object error and destroys its own object.
    void Initialize();

    // This frame's pulse; None on every frame without a new swipe.
    Swipe CurrentSwipe() const { return _currentSwipe; }

    void Update() override;

private:
    Swipe CheckSwipe() const;

    Engine::Vector2 _fingerDown{};
    Engine::Vector2 _fingerUp{};
    bool _swiped = false;
    Swipe _currentSwipe = Swipe::None;
};

}  // namespace TulverminkRemaster::Services
