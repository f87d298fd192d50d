#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A box given in its object's local space by a centre and a size. Under a rotated or scaled
// object it is an oriented box in the world; its bounds are the AABB around that box.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // Negative components are read as their absolute values.
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);
    bool IsBox() const override { return true; }

    // The box in world space now, for narrow-phase tests of its own.
    OrientedBox orientedBox() const;
    static OrientedBox OrientedBoxUnder(const WorldPose& pose, Vector3 center, Vector3 size);

private:
    Bounds BoundsUnder(const WorldPose& pose) const override;
    Bounds RefreshWorldShape(const WorldPose& pose) override;
    bool WorldShapeOverlapsSphere(Vector3 center, float radius) const override;
    bool WorldShapeOverlapsBox(const OrientedBox& box) const override;
    bool WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                           Vector3& normal) const override;
    bool WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const override;

    Vector3 _center{};
    Vector3 _size = Vector3::one();
    OrientedBox _world;
};

}  // namespace Engine
