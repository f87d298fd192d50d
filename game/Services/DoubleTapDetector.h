#pragma once
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::Services {

// Turns two quick taps close together into a one-frame pulse. Like the swipe detector it runs
// every frame and never pauses. Only the first touch of the frame's list is looked at.
class DoubleTapDetector : public Engine::Component,
                          public Engine::InstanceSlot<DoubleTapDetector, General::SingleObjectRule> {
public:
    // Single-object rule as for the swipe detector; the tap clock restarts either way.
    void Initialize();

    // This frame's pulse.
    bool DoubleTapped() const { return _doubleTapped; }

    void Update() override;

private:
    bool _doubleTapped = false;
    bool _canBeDoubleTapped = false;
    float _timer = 0;
    Engine::Vector2 _firstTouchPos{};
};

}  // namespace TulverminkRemaster::Services
