/*
 * Ties world membership to the component's enable and disable calls; while outside, shape changes
 * mark nothing, and bounds are computed from the current transform.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace Engine {

int Collider::layer() const { return gameObject()->layer(); }

Bounds Collider::bounds() const { return BoundsUnder(WorldPose::Of(*transform())); }

void Collider::ShapeChanged() {
    if (_worldIndex >= 0) PhysicsWorld::MarkChanged(*this);
}

void Collider::OnEnable() {
    const Scene* scene = gameObject()->scene();
    // A collider without a loaded scene stays out.
    if (scene && scene->isLoaded()) PhysicsWorld::Add(*this);
}

void Collider::OnDisable() { PhysicsWorld::Remove(*this); }

}  // namespace Engine
