#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are in pixels with the origin at the bottom
// left and y up; deltaPosition is the distance moved since the previous frame.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position{};
    Vector2 deltaPosition{};
};

}  // namespace Engine
