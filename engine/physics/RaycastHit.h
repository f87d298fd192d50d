#pragma once
#include "engine/math/Vector.h"

namespace Engine {

class Collider;

// The nearest hit of a ray. The collider pointer is good for the rest of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;
};

}  // namespace Engine
