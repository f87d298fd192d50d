#include "engine/physics/WorldPose.h"

#include "engine/core/Transform.h"

namespace Engine {

WorldPose WorldPose::Of(const Transform& transform) {
    WorldPose pose;
    // Folded from the object up to the root: each parent's local transform is applied to the
    // pose built so far.
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Quaternion r = t->localRotation();
        const Vector3 s = t->localScale();
        const Vector3 p = t->localPosition();
        auto apply = [&](Vector3 v) { return r * Vector3::Scale(s, v); };
        pose.axisX = apply(pose.axisX);
        pose.axisY = apply(pose.axisY);
        pose.axisZ = apply(pose.axisZ);
        pose.origin = apply(pose.origin) + p;
        pose.rotation = r * pose.rotation;
        pose.lossyScale = Vector3::Scale(s, pose.lossyScale);
    }
    return pose;
}

}  // namespace Engine
