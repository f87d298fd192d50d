#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CapsuleContact.h"
#include "engine/physics/OrientedBox.h"

namespace Engine {

struct WorldPose;

// A static collision shape on a game object. It is in the physics world while it is enabled, its
// object is active and its scene is loaded; PhysicsWorld's queries then find it under the layer
// of its object. A trigger never blocks: solid queries that leave triggers out pass through it.
class Collider : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    // The layer of the object this collider is on.
    int layer() const;
    virtual bool IsBox() const { return false; }

    // The world AABB under the object's full transform, computed now (also while out of the world).
    Bounds bounds() const;
    bool isInWorld() const { return _worldIndex >= 0; }

protected:
    Collider() = default;
    // Subclasses call this when their local shape changes, so that the world re-reads it.
    void ShapeChanged();

    // The world AABB of this collider's shape under `pose`.
    virtual Bounds BoundsUnder(const WorldPose& pose) const = 0;
    // Keeps the world shape under `pose` for the world's tests below; returns its AABB.
    virtual Bounds RefreshWorldShape(const WorldPose& pose) = 0;
    // Exact tests against the shape of the last RefreshWorldShape.
    virtual bool WorldShapeOverlapsSphere(Vector3 center, float radius) const = 0;
    virtual bool WorldShapeOverlapsBox(const OrientedBox& box) const = 0;
    virtual bool WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                                   Vector3& normal) const = 0;
    // The way out for a capsule (segment a-b, radius) touching or overlapping the shape.
    virtual bool WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class TriggerPass;
    void OnEnable() final;
    void OnDisable() final;

    int _worldIndex = -1;
    bool _isTrigger = false;
};

}  // namespace Engine
