#pragma once
#include <algorithm>

#include "engine/math/Vector.h"

namespace Engine {

// The bend of the world as the vertex shader applies it, after the model transform: ahead of the
// offsets the world falls away (y) and curves to the side (x) with the square of the distance.
// Geometry behind the offsets is not bent. Zero curvatures mean no bend.
struct WorldBend {
    float verticalOffset = 0.0f;
    float horizontalOffset = 0.0f;
    float verticalCurvature = 0.0f;
    float horizontalCurvature = 0.0f;

    static constexpr WorldBend None() { return {}; }

    Vector3 BendPoint(Vector3 p) const {
        const float dv = std::max(0.0f, p.z - verticalOffset);
        const float dh = std::max(0.0f, p.z - horizontalOffset);
        return {p.x + horizontalCurvature * dh * dh, p.y - verticalCurvature * dv * dv, p.z};
    }
};

}  // namespace Engine
