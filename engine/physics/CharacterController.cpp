#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace Engine {

namespace {

constexpr int kPushOutIterations = 4;
constexpr int kSlideIterations = 4;
// Halvings of a sub-step that find where a contact begins: to within 1/1024 of the step.
constexpr int kTouchIterations = 10;
// Sub-steps that meet something, per Move; each also removes part of the motion.
constexpr int kMaxContactSteps = 64;
// Bounds the work of one Move; only a motion longer than this many half radii takes longer steps.
constexpr int kMaxSubSteps = 4096;
// Overlaps shallower than this are left alone, so a capsule resting at its skin distance or
// sliding along a wall does not report contacts made of rounding noise.
constexpr float kContactTolerance = 1e-4f;
constexpr float kMinMove = 1e-6f;
// Normals flatter than this in y count as walls, not as floors or ceilings.
constexpr float kFlatNormal = 0.01f;

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Bounds CapsuleBounds(Vector3 bottom, Vector3 top, float radius) {
    const Vector3 r{radius, radius, radius};
    const Vector3 lo{std::min(bottom.x, top.x), std::min(bottom.y, top.y), std::min(bottom.z, top.z)};
    const Vector3 hi{std::max(bottom.x, top.x), std::max(bottom.y, top.y), std::max(bottom.z, top.z)};
    return Bounds::FromMinMax(lo - r, hi + r);
}

// How a capsule starting a Move inside `collider` is freed: along the contact's way out, except
// from deep inside a box it could stand on, whose shortest way out is downward (a thin road tile
// or floor the capsule sank more than halfway into, or a deck it is wedged under). Below such a
// box is rarely anything to stand on, so the capsule is lifted straight up through its top, as a
// walkable contact lifts it while moving, provided that top lies below the capsule's own top.
Vector3 WayOut(const Collider& collider, Vector3 bottom, Vector3 top, float reach, float cosLimit,
               const CapsuleContact& contact) {
    const Vector3 out = contact.normal * contact.depth;
    if (contact.normal.y >= -kFlatNormal || !collider.IsBox()) return out;
    const OrientedBox box = static_cast<const BoxCollider&>(collider).orientedBox();
    Vector3 onSegment, onBox;
    if (NarrowPhase::SegmentOrientedBoxClosest(bottom, top, box, onSegment, onBox) > 1e-12f) return out;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(box.axes[i].y) > std::abs(box.axes[axis].y)) axis = i;
    const Vector3 up = box.axes[axis] * (box.axes[axis].y >= 0.0f ? 1.0f : -1.0f);
    if (up.y < cosLimit || up.y <= kFlatNormal) return out;
    const float face = Vector3::Dot(up, box.center) + box.halfExtents[axis];
    if (Vector3::Dot(up, top) + reach <= face) return out;
    const float lift = std::max(face + reach - Vector3::Dot(up, bottom), face + reach - Vector3::Dot(up, top)) / up.y;
    return {0, std::max(lift, 0.0f), 0};
}

}  // namespace

CharacterController::CharacterController() {
    _hits.reserve(16);
    _candidates.reserve(32);
    _touching.reserve(16);
    // The levels a Move and a handler's Move use; deeper ones grow when first needed.
    for (std::size_t i = 0; i < 2; ++i) {
        _levels[i].hits.reserve(16);
        _levels[i].targets.reserve(16);
    }
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CharacterController::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

bool CharacterController::Blocks(int layer) const { return BlockingLayers().Contains(layer); }

LayerMask CharacterController::BlockingLayers() const {
    return {(LayerTable::CollisionMask(this->layer()).value | _includeLayers.value) & ~_excludeLayers.value};
}

CharacterController::Capsule CharacterController::CapsuleUnder(const WorldPose& pose) const {
    const Vector3 s = pose.lossyScale;
    const float r = std::abs(_radius) * std::max(std::abs(s.x), std::abs(s.z));
    const float h = std::max(std::abs(_height) * std::abs(s.y), 2.0f * r);
    const Vector3 c = pose.Point(_center);
    const Vector3 half{0, 0.5f * h - r, 0};
    return {c - half, c + half, r};
}

CharacterController::Capsule CharacterController::CurrentCapsule() const {
    return CapsuleUnder(WorldPose::Of(*transform()));
}

void CharacterController::WorldSegment(Vector3& bottom, Vector3& top) const {
    const Capsule c = CurrentCapsule();
    bottom = c.bottom;
    top = c.top;
}

float CharacterController::WorldRadius() const { return CurrentCapsule().radius; }

Bounds CharacterController::BoundsUnder(const WorldPose& pose) const {
    const Capsule c = CapsuleUnder(pose);
    return CapsuleBounds(c.bottom, c.top, c.radius);
}

Bounds CharacterController::RefreshWorldShape(const WorldPose& pose) {
    const Capsule c = CapsuleUnder(pose);
    _worldBottom = c.bottom;
    _worldTop = c.top;
    _worldRadius = c.radius;
    return CapsuleBounds(c.bottom, c.top, c.radius);
}

bool CharacterController::WorldShapeOverlapsSphere(Vector3 center, float radius) const {
    return NarrowPhase::CapsuleSphere(_worldBottom, _worldTop, _worldRadius, center, radius);
}

bool CharacterController::WorldShapeOverlapsBox(const OrientedBox& box) const {
    return NarrowPhase::CapsuleOrientedBox(_worldBottom, _worldTop, _worldRadius, box);
}

bool CharacterController::WorldShapeRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                                            Vector3& normal) const {
    return NarrowPhase::RayCapsule(origin, direction, maxDistance, _worldBottom, _worldTop, _worldRadius, distance,
                                   normal);
}

bool CharacterController::WorldShapeCapsuleContact(Vector3 a, Vector3 b, float radius, CapsuleContact& out) const {
    return NarrowPhase::CapsuleCapsuleContact(a, b, radius, _worldBottom, _worldTop, _worldRadius, out);
}

void CharacterController::GatherCandidates(const Capsule& capsule, Vector3 from, Vector3 to, float reach,
                                           LayerMask blocking) {
    // A little past the reach, so contacts that a push of this Move brings into range are known.
    const float margin = reach + 0.01f;
    const Bounds a = CapsuleBounds(capsule.bottom + from, capsule.top + from, margin);
    const Bounds b = CapsuleBounds(capsule.bottom + to, capsule.top + to, margin);
    const Vector3 lo{std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y), std::min(a.min().z, b.min().z)};
    const Vector3 hi{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y), std::max(a.max().z, b.max().z)};
    PhysicsWorld::OverlapBounds(Bounds::FromMinMax(lo, hi), _candidates, blocking, false);
    // Neither the capsule itself nor anything it carries (colliders on its children) blocks it.
    const Transform* own = transform();
    std::erase_if(_candidates, [&](Collider* c) { return c == this || c->transform()->IsChildOf(own); });
}

bool CharacterController::InContact(const Collider& collider, Vector3 bottom, Vector3 top, float reach,
                                    CapsuleContact& contact) {
    return collider.WorldShapeCapsuleContact(bottom, top, reach, contact) && contact.depth > kContactTolerance &&
           std::isfinite(contact.depth) && IsFinite(contact.normal);
}

bool CharacterController::DeepestContact(const Capsule& capsule, Vector3 offset, float reach, Collider*& collider,
                                         CapsuleContact& contact, std::vector<Touch>* touching) const {
    collider = nullptr;
    if (touching) touching->clear();
    const Vector3 bottom = capsule.bottom + offset, top = capsule.top + offset;
    for (Collider* c : _candidates) {
        CapsuleContact k;
        if (!InContact(*c, bottom, top, reach, k)) continue;
        if (touching) touching->push_back({c, k, {}});
        if (!collider || k.depth > contact.depth) {
            collider = c;
            contact = k;
        }
    }
    return collider != nullptr;
}

bool CharacterController::PushOut(const Capsule& capsule, float reach, float cosLimit, LayerMask blocking,
                                  Vector3& offset) {
    // The candidates of the whole Move are gathered already; once a push moves the capsule they
    // are gathered again around it.
    for (int iteration = 0;; ++iteration) {
        bool pushed = false;
        const Vector3 before = offset;
        for (Collider* c : _candidates) {
            CapsuleContact k;
            if (!InContact(*c, capsule.bottom + offset, capsule.top + offset, reach, k)) continue;
            if (iteration == kPushOutIterations) return false;
            offset += WayOut(*c, capsule.bottom + offset, capsule.top + offset, reach, cosLimit, k);
            pushed = true;
        }
        if (!pushed) return true;
        if (!IsFinite(offset)) return false;
        GatherCandidates(capsule, before, offset, reach, blocking);
    }
}

void CharacterController::RecordTouching(Vector3 direction, float travelled) {
    // Every collider the capsule touches here, not only the one it is pushed out of: two colliders
    // with flush faces (a deck on a body) are met together, and each must be heard of.
    if (_touching.size() > 1) {
        // Deeper first; equal depths by where the colliders lie (lower, then nearer, then further
        // left), so the order does not hang on how the world happens to list them.
        for (Touch& t : _touching) t.boundsMin = t.collider->bounds().min();
        auto before = [](const Touch& a, const Touch& b) {
            if (a.contact.depth != b.contact.depth) return a.contact.depth > b.contact.depth;
            if (a.boundsMin.y != b.boundsMin.y) return a.boundsMin.y < b.boundsMin.y;
            if (a.boundsMin.z != b.boundsMin.z) return a.boundsMin.z < b.boundsMin.z;
            return a.boundsMin.x < b.boundsMin.x;
        };
        // A handful at most: an insertion sort keeps it stable without a buffer.
        for (std::size_t i = 1; i < _touching.size(); ++i)
            for (std::size_t j = i; j > 0 && before(_touching[j], _touching[j - 1]); --j)
                std::swap(_touching[j], _touching[j - 1]);
    }
    for (const Touch& t : _touching) RecordHit(t.collider, t.contact, direction, travelled);
}

void CharacterController::RecordHit(Collider* collider, const CapsuleContact& contact, Vector3 direction,
                                    float travelled) {
    for (const ControllerColliderHit& hit : _hits)
        if (hit.collider == collider) return;
    ControllerColliderHit hit;
    hit.controller = this;
    hit.collider = collider;
    hit.gameObject = collider->gameObject();
    hit.point = contact.point;
    hit.normal = contact.normal;
    hit.moveDirection = direction;
    hit.moveLength = travelled;
    _hits.push_back(hit);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    _flags = CollisionFlags::None;
    _velocity = Vector3::zero();
    if (!IsFinite(motion)) {
        Debug::LogError("CharacterController.Move: the motion must be finite");
        return _flags;
    }
    if (!isInWorld()) {
        Debug::LogError(
            "CharacterController.Move: the controller must be enabled on an active object in a loaded scene");
        return _flags;
    }
    Transform* own = transform();
    const Vector3 start = own->position();
    const Capsule capsule = CurrentCapsule();
    const float reach = capsule.radius + std::max(_skinWidth, 0.0f);
    if (!IsFinite(start) || !IsFinite(capsule.bottom) || !IsFinite(capsule.top) || !std::isfinite(reach)) {
        Debug::LogError("CharacterController.Move: the capsule's position and size must be finite");
        return _flags;
    }
    const LayerMask blocking = BlockingLayers();
    const float cosLimit = std::cos(Mathf::Clamp(_slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    _hits.clear();

    Vector3 offset{};
    GatherCandidates(capsule, offset, motion, reach, blocking);
    if (!PushOut(capsule, reach, cosLimit, blocking, offset)) {
        // Wedged between colliders that push it into each other: better to stay put than to jump.
        return _flags;
    }
    if (offset != Vector3::zero()) GatherCandidates(capsule, offset, offset + motion, reach, blocking);

    CollisionFlags flags = CollisionFlags::None;
    const float length = motion.magnitude();
    const float maxStep = std::max({0.5f * capsule.radius, length / static_cast<float>(kMaxSubSteps), 1e-3f});
    int freeSteps = static_cast<int>(std::ceil(length / maxStep)) + 1;
    int contactSteps = kMaxContactSteps;
    Vector3 remaining = motion;
    float travelled = 0.0f;
    while (freeSteps > 0 && contactSteps > 0) {
        const float left = remaining.magnitude();
        if (left <= kMinMove) break;
        const float stepLength = std::min(left, maxStep);
        const Vector3 direction = remaining / left;
        const Vector3 step = direction * stepLength;
        const Vector3 before = offset;
        Collider* collider = nullptr;
        CapsuleContact contact;
        if (!DeepestContact(capsule, before + step, reach, collider, contact)) {
            offset = before + step;
            remaining -= step;
            travelled += stepLength;
            --freeSteps;
            continue;
        }
        --contactSteps;
        // Back to the first touch within the step, so that the normal is the one the capsule
        // meets rather than one found deep inside (which turns a walkable edge into a wall).
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < kTouchIterations; ++i) {
            const float mid = 0.5f * (lo + hi);
            Collider* probe = nullptr;
            CapsuleContact unused;
            (DeepestContact(capsule, before + step * mid, reach, probe, unused) ? hi : lo) = mid;
        }
        offset = before + step * hi;
        remaining -= step * hi;
        travelled += stepLength * hi;
        for (int slide = 0; slide < kSlideIterations; ++slide) {
            if (!DeepestContact(capsule, offset, reach, collider, contact, &_touching)) break;
            const Vector3 n = contact.normal;
            Vector3 push = n;
            float distance = contact.depth;
            const bool walkable = n.y > kFlatNormal && n.y >= cosLimit;
            if (walkable && n.y > 0.1f) {
                // Lifted straight up, so the run keeps its speed up a ramp and gravity does not
                // slide the capsule down a slope or off an edge it may stand on.
                push = Vector3::up();
                distance = contact.depth / n.y;
            } else if (!walkable && n.y > kFlatNormal) {
                // Too steep to walk on: pushed straight back instead of up the slope, so a steep
                // face or the edge of a low box cannot be climbed.
                const Vector3 flat{n.x, 0, n.z};
                const float flatLength = flat.magnitude();
                if (flatLength > 0.1f) {
                    push = flat / flatLength;
                    distance = contact.depth / flatLength;
                }
            }
            RecordTouching(direction, travelled);
            offset += push * distance;
            if (walkable)
                flags = flags | CollisionFlags::Below;
            else if (n.y < -kFlatNormal)
                flags = flags | CollisionFlags::Above;
            else
                flags = flags | CollisionFlags::Sides;
            // Slide: what is left of the motion loses its part into the surface.
            const float into = Vector3::Dot(remaining, n);
            if (into < 0.0f) {
                if (push == Vector3::up()) {
                    // Along a walkable surface by changing its height only: a ramp at the same pace.
                    remaining.y -= into / n.y;
                } else {
                    // Along the surface, unless that would lift it (a steep face is not climbed:
                    // then only the part against the push goes), so a fall slides down a steep face.
                    const Vector3 along = remaining - n * into;
                    const float intoPush = Vector3::Dot(remaining, push);
                    if (along.y <= std::max(remaining.y, 0.0f) + 1e-6f)
                        remaining = along;
                    else if (intoPush < 0.0f)
                        remaining -= push * intoPush;
                }
            }
        }
    }
    if (!IsFinite(offset)) {
        Debug::LogError("CharacterController.Move: the motion could not be resolved; the capsule stays where it was");
        return _flags;
    }
    if (offset != Vector3::zero()) own->SetPosition(start + offset);
    _flags = flags;
    const float dt = Time::deltaTime();
    _velocity = dt > 0.0f ? offset / dt : Vector3::zero();
    DispatchHits();
    return flags;
}

void CharacterController::DispatchHits() {
    if (_hits.empty()) return;
    if (_dispatchDepth >= kDispatchLevels) {
        Debug::LogError(
            "CharacterController.Move: hit handlers moved the controller too many times in a row; the hits of "
            "this Move are dropped");
        return;
    }
    // A level of its own: handlers may Move again, add components or switch things off.
    DispatchLevel& level = _levels[static_cast<std::size_t>(_dispatchDepth)];
    level.hits.assign(_hits.begin(), _hits.end());
    level.targets.clear();
    const GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        level.targets.push_back({c, c->GetHandle()});
    }
    ++_dispatchDepth;
    for (const ControllerColliderHit& hit : level.hits)
        for (const Target& target : level.targets) {
            if (!Object::IsAlive(target.handle) || !target.component->isActiveAndEnabled()) continue;
            // An exception ends only this handler's part in this contact.
            InvokeGuarded([&] { target.component->OnControllerColliderHit(hit); });
        }
    --_dispatchDepth;
}

}  // namespace Engine
