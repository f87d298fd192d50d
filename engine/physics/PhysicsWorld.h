#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class Transform;

// Every collider that is enabled on an active object in a loaded scene, kept sorted along z so
// that a query on a long track looks only at the colliders near it. A move of any transform
// above a collider is seen by the very next query; nothing needs to sync by hand. Static
// colliders never test each other: the world answers queries, and only character controllers
// look for triggers (TriggerPass) and for what blocks them (CharacterController::Move).
//
// Queries take a layer mask (the layers of the colliders' objects) and whether triggers count.
// The ones that return several colliders fill a caller's vector (cleared first; reusing it keeps
// a warm query free of allocation) and return the count. A collider destroyed this frame stays
// in the world until the end of the frame, like the rest of the object.
class PhysicsWorld {
public:
    static constexpr LayerMask AllLayers = LayerMask::Everything();
    // Every layer but "Player": rays cast for the scenery, such as the shadow's, pass through the
    // character. Everything when the table names no such layer.
    static LayerMask DefaultRaycastLayers();

    // Overlaps count triggers unless told not to, so a magnet finds coins.
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                             LayerMask layerMask = AllLayers, bool includeTriggers = true);
    static int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<Collider*>& results,
                          LayerMask layerMask = AllLayers, bool includeTriggers = true);
    // By world AABB only: the broad phase, for callers with narrow-phase tests of their own.
    static int OverlapBounds(const Bounds& box, std::vector<Collider*>& results, LayerMask layerMask = AllLayers,
                             bool includeTriggers = true);
    // Solid colliders only unless told otherwise: a ground check must not stand on a coin.
    static bool CheckSphere(Vector3 center, float radius, LayerMask layerMask = AllLayers,
                            bool includeTriggers = false);
    // The nearest collider along the ray within maxDistance (infinite by default). The direction
    // need not be unit length. A ray that starts inside a collider does not hit that collider.
    // Triggers are passed through unless asked for.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                             LayerMask layerMask = DefaultRaycastLayers(),
                                             bool includeTriggers = false);

    // Colliders in the world now.
    static int ColliderCount();

    // Empties the world; run by Application::ResetForTests.
    static void ResetForTests();

private:
    friend class Collider;
    friend class TriggerPass;
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void MarkChanged(Collider& collider);
    // Brings every moved or changed collider up to date; each query starts with it.
    static void Sync();
    static void MarkSubtree(const Transform& transform);
    static void Refresh(std::uint32_t id, bool placeNow);
};

}  // namespace Engine
