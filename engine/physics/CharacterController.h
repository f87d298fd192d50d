#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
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
// trigger colliders see it (the physics world's trigger pass) and queries can find it. The
// capsule always stands upright: the object's rotation turns its centre offset, not its axis.
//
// A solid collider on layer L blocks the capsule when
//   (LayerTable::Collides(this layer, L) || includeLayers ∋ L) && !(excludeLayers ∋ L).
// Triggers never block, and neither do the capsule's own object and its children.
//
// Move(motion): first frees the capsule from blocking colliders it starts inside (push-out along
// the axis of least overlap, a bounded number of iterations; never down out of a box it could
// stand on and whose top is below its own: lifted through that top instead). A capsule that cannot be freed
// (wedged between colliders that push it into each other) stays where it is and the Move ends
// there. Then it moves in sub-steps of at most half the radius, colliding and sliding: the
// blocked part of the motion is removed along the contact normal and the rest goes on. Blocking
// surfaces are kept at skinWidth from the capsule, so a capsule resting on the road has its feet
// one skin width above it. Surfaces whose normal has y >= cos(slopeLimit) are walkable: the
// capsule is lifted straight off them, so it climbs a ramp at its horizontal pace and does not
// slide down a slope it stands on. Steeper ones push straight back, so walls, steep faces and the
// edges of low boxes are not climbed (a fall onto one slides down it); the step offset is not
// used for climbing (0 in this game).
//
// After the motion is resolved and before Move returns, every solid collider the capsule touched
// while blocked is reported once, also those touched together with the one it was pushed out of,
// in touch order (within one contact, the deeper overlap first, equal ones lowest first), as
// OnControllerColliderHit to the enabled components of this object, from a copied list; each
// call is guarded. A push-out is not a hit. Mask edits made by handlers apply from the next Move.
//
// collisionFlags: Below for walkable contacts, Above for contacts facing down, Sides for the rest
// (walls and steep faces); isGrounded is Below.
class CharacterController : public Collider {
public:
    CharacterController();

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

    // Moves the object's transform by `motion` as described above. A motion that is not finite,
    // or a controller that is not in the world (disabled, inactive, scene not loaded), is an
    // error: nothing moves.
    CollisionFlags Move(Vector3 motion);

    // From the last Move.
    CollisionFlags collisionFlags() const { return _flags; }
    bool isGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
    // Distance actually moved by the last Move divided by its frame time.
    Vector3 velocity() const { return _velocity; }

    // Whether a solid collider on `layer` blocks this capsule under the current masks.
    bool Blocks(int layer) const;
    // The layers whose solid colliders block this capsule under the current masks.
    LayerMask BlockingLayers() const;

    // World-space end points of the capsule's axis (the centres of its two end spheres).
    void WorldSegment(Vector3& bottom, Vector3& top) const;
    // The radius of the capsule in the world (the local radius times the larger of the x and z
    // scales; the capsule always stands upright).
    float WorldRadius() const;

protected:
    Bounds BoundsUnder(const WorldPose& pose) const override;
    Bounds RefreshWorldShape(const WorldPose& pose) override;
    bool WorldShapeOverlapsSphere(Vector3 center, float radius) const override;
    bool WorldShapeOverlapsBox(const OrientedBox& box) const override;
    bool WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                           Vector3& normal) const override;
    bool WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const override;

private:
    friend class TriggerPass;
    struct Capsule {
        Vector3 bottom;
        Vector3 top;
        float radius = 0;
    };
    // One level of hit delivery; a handler that calls Move again delivers on the next level, so
    // the lists of the level below stay intact.
    struct Target {
        Component* component = nullptr;
        ObjectHandle handle;
    };
    struct DispatchLevel {
        std::vector<ControllerColliderHit> hits;
        std::vector<Target> targets;
    };
    static constexpr int kDispatchLevels = 8;

    Capsule CapsuleUnder(const WorldPose& pose) const;
    Capsule CurrentCapsule() const;
    // Fills _candidates with the blocking colliders near the capsule moved by any offset
    // between `from` and `to`.
    void GatherCandidates(const Capsule& capsule, Vector3 from, Vector3 to, float reach, LayerMask blocking);
    // Frees the capsule from the candidates by moving `offset`; false when it cannot be freed.
    bool PushOut(const Capsule& capsule, float reach, float cosLimit, LayerMask blocking, Vector3& offset);
    // A collider in contact at one place, with its contact and where it lies.
    struct Touch {
        Collider* collider = nullptr;
        CapsuleContact contact;
        Vector3 boundsMin;
    };
    // Whether the capsule overlaps `collider` by more than rounding noise, with the way out.
    static bool InContact(const Collider& collider, Vector3 bottom, Vector3 top, float reach,
                          CapsuleContact& contact);
    // The deepest contact of the capsule moved by `offset`; every contact there goes to `touching`
    // when one is given.
    bool DeepestContact(const Capsule& capsule, Vector3 offset, float reach, Collider*& collider,
                        CapsuleContact& contact, std::vector<Touch>* touching = nullptr) const;
    // Records the contacts the last DeepestContact collected, deeper first.
    void RecordTouching(Vector3 direction, float travelled);
    void RecordHit(Collider* collider, const CapsuleContact& contact, Vector3 direction, float travelled);
    void DispatchHits();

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
    // Buffers reused from Move to Move, so a warm Move allocates nothing.
    std::vector<ControllerColliderHit> _hits;
    std::vector<Collider*> _candidates;
    std::vector<Touch> _touching;
    std::array<DispatchLevel, kDispatchLevels> _levels;
    int _dispatchDepth = 0;
    // World capsule after the last refresh, for the world's queries.
    Vector3 _worldBottom{0, 0, 0};
    Vector3 _worldTop{0, 0, 0};
    float _worldRadius = 0.5f;
};

}  // namespace Engine
