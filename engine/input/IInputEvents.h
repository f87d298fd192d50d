#pragma once
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace Engine {

// The raw events an input source reports: fingers going down, moving and lifting at a position in
// pixels (origin bottom left, y up), and keys going down and up.
class IInputEvents {
public:
    virtual ~IInputEvents() = default;
    virtual void TouchDown(int fingerId, Vector2 position) = 0;
    virtual void TouchMove(int fingerId, Vector2 position) = 0;
    virtual void TouchUp(int fingerId, Vector2 position) = 0;
    virtual void TouchCancel(int fingerId) = 0;
    virtual void KeyDown(KeyCode key) = 0;
    virtual void KeyUp(KeyCode key) = 0;
    // The mouse wheel turned by `notches` (positive away from the player) with the pointer at
    // `position`. Sources without a wheel never send it.
    virtual void MouseWheel(Vector2 /*position*/, float /*notches*/) {}
};

}  // namespace Engine
