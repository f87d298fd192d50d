#pragma once
#include "engine/input/IInputEvents.h"

namespace Engine {

// Where touches and keys come from: the window, or a script in tests. Polled once at the start of
// every frame; it reports the events that happened since the last poll, in the order they happened.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(IInputEvents& events) = 0;
};

}  // namespace Engine
