#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere given in its object's local space by a centre and a radius. In the world the radius
// is scaled by the largest absolute component of the object's lossy scale, so it stays a sphere.
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // A negative radius is read as its absolute value.
    float radius() const { return _radius; }
    void SetRadius(float radius);

    Vector3 worldCenter() const;
    float worldRadius() const;

private:
    Bounds BoundsUnder(const WorldPose& pose) const override;
    Bounds RefreshWorldShape(const WorldPose& pose) override;
    bool WorldShapeOverlapsSphere(Vector3 center, float radius) const override;
    bool WorldShapeOverlapsBox(const OrientedBox& box) const override;
    bool WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                           Vector3& normal) const override;
    bool WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const override;
    float RadiusUnder(const WorldPose& pose) const;

    Vector3 _center{};
    float _radius = 0.5f;
    Vector3 _worldCenter{};
    float _worldRadius = 0.0f;
};

}  // namespace Engine
