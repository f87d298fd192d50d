#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

class Transform;

// The full world transform of an object, composed once up its parent chain: the images of the
// local unit axes (rotation and scale together, so uneven scale under a rotation stays exact),
// the world origin, the world rotation and the product of the scales.
struct WorldPose {
    Vector3 axisX = Vector3::right();
    Vector3 axisY = Vector3::up();
    Vector3 axisZ = Vector3::forward();
    Vector3 origin{};
    Quaternion rotation{};
    Vector3 lossyScale = Vector3::one();

    static WorldPose Of(const Transform& transform);

    Vector3 Point(Vector3 local) const { return origin + Vector(local); }
    Vector3 Vector(Vector3 local) const { return axisX * local.x + axisY * local.y + axisZ * local.z; }
};

}  // namespace Engine
