#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/LayerMask.h"

namespace Engine {

// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

// A kinematic capsule moved only by Move. It is itself a collider on its object's layer, so
// trigger colliders see it (the physics world's trigger pass) and queries can find it.
//
// A solid collider on layer L blocks the capsule when
//   (LayerTable::Collides(this layer, L) || includeLayers ∋ L) && !(excludeLayers ∋ L).
// Triggers never block.
//
// Move(motion): first frees the capsule from blocking colliders it starts inside (push-out along
// the axis of least overlap, a bounded number of iterations; a capsule that cannot be freed stays
// where it is). Then it moves in sub-steps of at most half the radius, colliding and sliding: the
// blocked part of the motion is removed along the contact normal and the rest goes on. Surfaces
// whose normal has y >= cos(slopeLimit) are walkable (ramps are climbed, walls are not); the step
// offset is not used for climbing (0 in this game). After the motion is resolved and before Move
// returns, every solid collider that blocked part of it is reported once, in touch order, as
// OnControllerColliderHit to the components of this object, from a copied list. A push-out is
// not a hit. Mask edits made by handlers apply from the next Move.
class CharacterController : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }
    float slopeLimit() const { return _slopeLimit; }  // degrees
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }

    LayerMask includeLayers() const { return _includeLayers; }
    void SetIncludeLayers(LayerMask mask) { _includeLayers = mask; }
    LayerMask excludeLayers() const { return _excludeLayers; }
    void SetExcludeLayers(LayerMask mask) { _excludeLayers = mask; }

    // Moves the object's transform by `motion` as described above.
    CollisionFlags Move(Vector3 motion);

    // From the last Move.
    CollisionFlags collisionFlags() const { return _flags; }
    bool isGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
    // Distance actually moved by the last Move divided by its frame time.
    Vector3 velocity() const { return _velocity; }

    // Whether a solid collider on `layer` blocks this capsule under the current masks.
    bool Blocks(int layer) const;

    // World-space end points of the capsule's axis (the centres of its two end spheres).
    void WorldSegment(Vector3& bottom, Vector3& top) const;

protected:
    Bounds BoundsUnder(const WorldPose& pose) const override;
    Bounds RefreshWorldShape(const WorldPose& pose) override;
    bool WorldShapeOverlapsSphere(Vector3 center, float radius) const override;
    bool WorldShapeOverlapsBox(const OrientedBox& box) const override;
    bool WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                           Vector3& normal) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Vector3 _center{0, 0, 0};
    float _skinWidth = 0.02f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.0f;
    LayerMask _includeLayers{};
    LayerMask _excludeLayers{};
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity{0, 0, 0};
    // The hits of the Move in progress, reused so a warm Move allocates nothing.
    std::vector<ControllerColliderHit> _hits;
    std::vector<ControllerColliderHit> _dispatch;
    std::vector<Collider*> _candidates;
    // World capsule after the last refresh.
    Vector3 _worldBottom{0, 0, 0};
    Vector3 _worldTop{0, 0, 0};
    float _worldRadius = 0.5f;
};

}  // namespace Engine
