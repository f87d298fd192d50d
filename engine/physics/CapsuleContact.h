#pragma once
#include "engine/math/Vector.h"

namespace Engine {

// How a capsule (a segment swept by a radius) meets a shape. `normal` is a unit vector pointing
// from the shape towards the capsule, `depth` how far the capsule must move along it to just
// touch (0 when touching, negative never reported), and `point` the contact point on the shape.
struct CapsuleContact {
    Vector3 normal{0, 1, 0};
    Vector3 point{};
    float depth = 0.0f;
};

}  // namespace Engine
