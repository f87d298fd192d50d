#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::Services {

// Turns two quick taps close together into a one-frame pulse. Like the swipe detector it runs
// every frame and never pauses. Only the first touch of the frame's list is looked at.
class DoubleTapDetector : public Engine::Component {
public:
    static DoubleTapDetector* Instance() { return _instance.Get(); }

    // Single-object rule as for the swipe detector; the tap clock restarts either way.
    void Initialize();

    // This frame's pulse.
    bool DoubleTapped() const { return _doubleTapped; }

    void Update() override;

private:
    static inline Engine::Ref<DoubleTapDetector> _instance;

    bool _doubleTapped = false;
    bool _canBeDoubleTapped = false;
    float _timer = 0;
    Engine::Vector2 _firstTouchPos{};
};

}  // namespace TulverminkRemaster::Services
