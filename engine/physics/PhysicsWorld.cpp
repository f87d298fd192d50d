/*
 * Keeps world bounds for the registered colliders and answers overlap and ray queries from them.
 * Add and MarkChanged just queue an id; Sync, which a query runs once its arguments pass, turns
 * that queue and the changed transforms into fresh bounds through Refresh. Entries of ordinary
 * length sit in a list ordered by min z, which queries cut by binary search, while long ones sit
 * in an unordered list. A query narrows by z and AABB, then by layer and trigger flag, and last by
 * the collider's exact shape, a step OverlapBounds leaves out. All of it shares one World, without
 * locking.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/TriggerPass.h"
#include "engine/physics/WorldPose.h"

namespace Engine {

namespace {

// Colliders at most this long along z live in the list sorted by min z, so a query needs to look
// back only this far from its own start; longer ones are few and are checked on every query.
constexpr float kLargeSpanZ = 32.0f;
// Above this many changes at once, one sort beats moving each changed entry to its place.
constexpr std::size_t kRebuildBatch = 64;

// Add sets Pending, Refresh picks Sorted, Large or Outside, and Remove leads to Free, by way of
// Tombstone for a sorted entry.
enum class Place : std::uint8_t {
    Free,
    Pending,    // added, not yet placed
    Sorted,     // in `sorted` at `slot`
    Large,      // in `large` at `slot`
    Outside,    // bounds not finite: in no list
    Tombstone,  // removed while sorted; its slot goes at the next rebuild
};

// The index in `entries` is the id a collider holds as _worldIndex, so an entry must keep its
// index while its collider is in the world.
struct Entry {
    Collider* collider = nullptr;
    Vector3 min{};
    Vector3 max{};
    std::uint32_t slot = 0;
    Place place = Place::Free;
    bool dirty = false;
};

// The lists hold ids, not pointers, because `entries` may reallocate when Add grows it. After a
// Sync, `sorted` is in order of min z, tombstones included.
struct World {
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeIds;
    std::vector<std::uint32_t> sorted;
    std::vector<std::uint32_t> large;
    std::vector<std::uint32_t> dirty;
    std::size_t tombstones = 0;
    int count = 0;
    bool resetHooked = false;
};

World& TheWorld() {
    static auto* world = new World();
    return *world;
}

void MarkDirty(World& w, std::uint32_t id) {
    Entry& e = w.entries[id];
    if (e.dirty) return;
    e.dirty = true;
    w.dirty.push_back(id);
}

// Leaves `dirty` alone: the id may still be queued, and a collider that takes it over before the
// next Sync is then refreshed through that same queue entry.
void FreeId(World& w, std::uint32_t id) {
    Entry& e = w.entries[id];
    e.collider = nullptr;
    e.place = Place::Free;
    w.freeIds.push_back(id);
}

// This list has no order, so the last id can fill the gap; its entry must learn the new slot.
void RemoveFromLarge(World& w, std::uint32_t id) {
    const std::uint32_t slot = w.entries[id].slot;
    const std::uint32_t last = w.large.back();
    w.large[slot] = last;
    w.entries[last].slot = slot;
    w.large.pop_back();
}

void RemoveFromSorted(World& w, std::uint32_t id) {
    const std::uint32_t slot = w.entries[id].slot;
    w.sorted.erase(w.sorted.begin() + slot);
    for (std::size_t i = slot; i < w.sorted.size(); ++i) w.entries[w.sorted[i]].slot = static_cast<std::uint32_t>(i);
}

// Moves a sorted entry whose min z changed to its place, by steps past its neighbours: a small
// move costs little, and a teleport costs the entries it jumps over.
void Bubble(World& w, std::uint32_t id) {
    // Neighbours slide into the gap and the id is written back once, at the end. With min z values
    // 1, 3, 5, 7 and the last changed to 2, the 5 and the 3 each move up one and the entry lands
    // in slot 1. The rest of the list must already be in order.
    auto& s = w.sorted;
    Entry& e = w.entries[id];
    const float key = e.min.z;
    std::size_t i = e.slot;
    while (i > 0 && w.entries[s[i - 1]].min.z > key) {
        s[i] = s[i - 1];
        w.entries[s[i]].slot = static_cast<std::uint32_t>(i);
        --i;
    }
    while (i + 1 < s.size() && w.entries[s[i + 1]].min.z < key) {
        s[i] = s[i + 1];
        w.entries[s[i]].slot = static_cast<std::uint32_t>(i);
        ++i;
    }
    s[i] = id;
    e.slot = static_cast<std::uint32_t>(i);
}

// Works from each entry's `place` and not from the old list, so Refresh may set `place` alone when
// a rebuild is due. Tombstone ids become reusable here, as the sorted list no longer holds them.
void Rebuild(World& w) {
    w.sorted.clear();
    for (std::uint32_t id = 0; id < w.entries.size(); ++id) {
        if (w.entries[id].place == Place::Tombstone)
            FreeId(w, id);
        else if (w.entries[id].place == Place::Sorted)
            w.sorted.push_back(id);
    }
    // Ties go by id, so the order is repeatable. Refresh keeps NaN out of the list; it would break
    // the strict ordering std::sort needs.
    std::sort(w.sorted.begin(), w.sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float za = w.entries[a].min.z, zb = w.entries[b].min.z;
        return za < zb || (za == zb && a < b);
    });
    for (std::size_t i = 0; i < w.sorted.size(); ++i) w.entries[w.sorted[i]].slot = static_cast<std::uint32_t>(i);
    w.tombstones = 0;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool AabbsOverlap(const Entry& e, Vector3 lo, Vector3 hi) {
    return e.min.x <= hi.x && lo.x <= e.max.x && e.min.y <= hi.y && lo.y <= e.max.y && e.min.z <= hi.z &&
           lo.z <= e.max.z;
}

// Whether the segment from `origin` along unit `dir` for `length` touches the box (starting inside
// counts): the cheap test before a collider's exact one.
bool SegmentTouches(const Entry& e, Vector3 origin, Vector3 dir, float length) {
    // The stretch of the ray inside all slabs so far, as distances from the origin. For a box from
    // x 2 to 4 and a ray from 0 along +x, a length of 10 leaves 2 to 4, a touch; a length of 1
    // leaves 2 to 1, which is empty.
    float enter = 0.0f;
    float exit = length;
    for (int i = 0; i < 3; ++i) {
        // Almost parallel to this pair of faces: dividing could give 0/0, so the origin just has
        // to lie between them.
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < e.min[i] || origin[i] > e.max[i]) return false;
            continue;
        }
        float t1 = (e.min[i] - origin[i]) / dir[i];
        float t2 = (e.max[i] - origin[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

// Calls f(entry) for the live entries whose z range meets [zMin, zMax], until f returns false.
template <class F>
void VisitRange(World& w, float zMin, float zMax, F&& f) {
    // A sorted entry is at most kLargeSpanZ long, so one starting before zMin - kLargeSpanZ also
    // ends before zMin. For z 100 to 110 the walk starts at min z 68; an entry starting at 67
    // reaches 99 at most. f must not change the world during the walk.
    auto first = std::lower_bound(w.sorted.begin(), w.sorted.end(), zMin - kLargeSpanZ,
                                  [&](std::uint32_t id, float z) { return w.entries[id].min.z < z; });
    for (auto it = first; it != w.sorted.end(); ++it) {
        const Entry& e = w.entries[*it];
        if (e.min.z > zMax) break;
        // A tombstone keeps its bounds so that the search above still works, but it has no
        // collider.
        if (!e.collider || e.max.z < zMin) continue;
        if (!f(e)) return;
    }
    for (std::uint32_t id : w.large) {
        const Entry& e = w.entries[id];
        if (e.max.z < zMin || e.min.z > zMax) continue;
        if (!f(e)) return;
    }
}

// Needs an entry with a collider. Trigger flag and layer are asked for at query time and not
// stored in the entry.
bool Accepts(const Entry& e, LayerMask mask, bool includeTriggers) {
    return (includeTriggers || !e.collider->isTrigger()) && mask.Contains(e.collider->gameObject()->layer());
}

bool ValidSphere(Vector3 center, float radius, const char* error) {
    if (IsFinite(center) && std::isfinite(radius) && radius >= 0.0f) return true;
    Debug::LogError(error);
    return false;
}

}  // namespace

// Computes no bounds: the entry waits as Pending until the next Sync. A collider that already has
// an index is ignored.
void PhysicsWorld::Add(Collider& collider) {
    World& w = TheWorld();
    if (collider._worldIndex >= 0) return;
    if (!w.resetHooked) {
        Application::AddResetHook(ResetStage::Physics, &PhysicsWorld::ResetForTests);
        w.resetHooked = true;
    }
    // Moves made before tracking starts go unrecorded, which does no harm: a new entry is dirty,
    // so the next Sync reads its whole pose.
    if (!Transform::changeTracking()) Transform::SetChangeTracking(true);
    std::uint32_t id;
    if (!w.freeIds.empty()) {
        id = w.freeIds.back();
        w.freeIds.pop_back();
    } else {
        id = static_cast<std::uint32_t>(w.entries.size());
        w.entries.emplace_back();
    }
    Entry& e = w.entries[id];
    e.collider = &collider;
    e.place = Place::Pending;
    collider._worldIndex = static_cast<int>(id);
    ++collider.gameObject()->_worldColliderCount;
    ++w.count;
    MarkDirty(w, id);
    TriggerPass::Entered(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    World& w = TheWorld();
    if (collider._worldIndex < 0) return;
    const auto id = static_cast<std::uint32_t>(collider._worldIndex);
    collider._worldIndex = -1;
    --collider.gameObject()->_worldColliderCount;
    --w.count;
    TriggerPass::Left(collider);
    Entry& e = w.entries[id];
    if (e.place == Place::Sorted) {
        // Taking it out of the sorted list now would shift every later entry.
        e.collider = nullptr;
        // The old min z stays so that the list remains in order for binary search, and the id is
        // not handed out again until Rebuild has dropped it.
        e.place = Place::Tombstone;
        ++w.tombstones;
        return;
    }
    if (e.place == Place::Large) RemoveFromLarge(w, id);
    FreeId(w, id);
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    if (collider._worldIndex >= 0) MarkDirty(TheWorld(), static_cast<std::uint32_t>(collider._worldIndex));
}

// A parent's move changes the world pose of everything below it, so children are visited even when
// this object has no collider; the count just saves a component scan.
void PhysicsWorld::MarkSubtree(const Transform& transform) {
    World& w = TheWorld();
    const GameObject* go = transform.gameObject();
    if (go->worldColliderCount() > 0)
        for (std::size_t i = 0; i < go->ComponentCount(); ++i)
            if (auto* c = Detail::CastComponent<Collider>(go->ComponentAt(i)); c && c->_worldIndex >= 0)
                MarkDirty(w, static_cast<std::uint32_t>(c->_worldIndex));
    for (int i = 0; i < transform.childCount(); ++i) MarkSubtree(*transform.GetChild(i));
}

// Recomputes one entry's bounds and files it in the right list. With placeNow false, `place` is
// set but `sorted` goes stale, so the caller must run Rebuild afterwards. The entry must have a
// collider.
void PhysicsWorld::Refresh(std::uint32_t id, bool placeNow) {
    World& w = TheWorld();
    Entry& e = w.entries[id];
    Collider& c = *e.collider;
    const Bounds b = c.RefreshWorldShape(WorldPose::Of(*c.transform()));
    const Vector3 lo = b.min(), hi = b.max();
    const Place from = e.place;
    // The large list is corrected at once because Rebuild does not touch it; the sorted list is
    // left alone when a rebuild will replace it.
    auto leave = [&] {
        if (from == Place::Large) RemoveFromLarge(w, id);
        if (from == Place::Sorted && placeNow) RemoveFromSorted(w, id);
    };

    if (!IsFinite(lo) || !IsFinite(hi)) {
        if (from != Place::Outside)
            Debug::LogWarning("Collider on " + c.gameObject()->name() +
                              " has no finite world bounds; queries leave it out");
        leave();
        e.place = Place::Outside;
        return;
    }
    e.min = lo;
    e.max = hi;
    if (hi.z - lo.z > kLargeSpanZ) {
        if (from == Place::Large) return;
        leave();
        e.slot = static_cast<std::uint32_t>(w.large.size());
        w.large.push_back(id);
        e.place = Place::Large;
        return;
    }
    if (from == Place::Sorted) {
        if (placeNow) Bubble(w, id);
        return;
    }
    leave();
    e.place = Place::Sorted;
    if (placeNow) {
        e.slot = static_cast<std::uint32_t>(w.sorted.size());
        w.sorted.push_back(id);
        Bubble(w, id);
    }
}

void PhysicsWorld::Sync() {
    World& w = TheWorld();
    const auto& changed = Transform::changedTransforms();
    if (!changed.empty()) {
        if (w.count > 0)
            for (const Ref<Transform>& moved : changed)
                if (Transform* t = moved.Get()) MarkSubtree(*t);
        // Done even with no collider in the world, so that old changes do not pile up.
        Transform::ClearChangedTransforms();
    }

    // Both limits must be passed. 100 changes against 700 sorted entries give 800 > 700 and one
    // rebuild; against 900 entries each change is placed on its own.
    const bool rebuild = w.dirty.size() > kRebuildBatch && w.dirty.size() * 8 > w.sorted.size();
    // Without a rebuild, each entry gets its new bounds and its place before the next is touched,
    // so Bubble meets a list that is otherwise in order.
    for (std::uint32_t id : w.dirty) {
        Entry& e = w.entries[id];
        e.dirty = false;
        if (e.collider) Refresh(id, !rebuild);
    }
    w.dirty.clear();
    if (rebuild || (w.tombstones > kRebuildBatch && w.tombstones * 4 > w.sorted.size())) Rebuild(w);
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask layerMask,
                                bool includeTriggers) {
    results.clear();
    if (!ValidSphere(center, radius,
                     "PhysicsWorld.OverlapSphere: the centre and radius must be finite and the radius not negative"))
        return 0;
    Sync();
    const Vector3 r{radius, radius, radius};
    const Vector3 lo = center - r, hi = center + r;
    VisitRange(TheWorld(), lo.z, hi.z, [&](const Entry& e) {
        if (AabbsOverlap(e, lo, hi) && Accepts(e, layerMask, includeTriggers) &&
            e.collider->WorldShapeOverlapsSphere(center, radius))
            results.push_back(e.collider);
        return true;
    });
    return static_cast<int>(results.size());
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, LayerMask layerMask, bool includeTriggers) {
    if (!ValidSphere(center, radius,
                     "PhysicsWorld.CheckSphere: the centre and radius must be finite and the radius not negative"))
        return false;
    Sync();
    const Vector3 r{radius, radius, radius};
    const Vector3 lo = center - r, hi = center + r;
    bool found = false;
    VisitRange(TheWorld(), lo.z, hi.z, [&](const Entry& e) {
        found = AabbsOverlap(e, lo, hi) && Accepts(e, layerMask, includeTriggers) &&
                e.collider->WorldShapeOverlapsSphere(center, radius);
        return !found;
    });
    return found;
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                             std::vector<Collider*>& results, LayerMask layerMask, bool includeTriggers) {
    results.clear();
    // This is the squared length, so the 1e-12 limit turns away quaternions shorter than about
    // 1e-6 before they are normalised.
    const float q2 = orientation.x * orientation.x + orientation.y * orientation.y + orientation.z * orientation.z +
                     orientation.w * orientation.w;
    if (!IsFinite(center) || !IsFinite(halfExtents) || halfExtents.x < 0.0f || halfExtents.y < 0.0f ||
        halfExtents.z < 0.0f || !std::isfinite(q2) || q2 < 1e-12f) {
        Debug::LogError(
            "PhysicsWorld.OverlapBox: the centre, half extents and orientation must be finite, the half extents not "
            "negative and the orientation not zero");
        return 0;
    }
    const OrientedBox box = OrientedBox::FromRotation(center, orientation, halfExtents);
    const Bounds aabb = box.bounds();
    const Vector3 lo = aabb.min(), hi = aabb.max();
    Sync();
    VisitRange(TheWorld(), lo.z, hi.z, [&](const Entry& e) {
        if (AabbsOverlap(e, lo, hi) && Accepts(e, layerMask, includeTriggers) && e.collider->WorldShapeOverlapsBox(box))
            results.push_back(e.collider);
        return true;
    });
    return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapBounds(const Bounds& box, std::vector<Collider*>& results, LayerMask layerMask,
                                bool includeTriggers) {
    results.clear();
    if (!box.IsFinite() || box.extents.x < 0.0f || box.extents.y < 0.0f || box.extents.z < 0.0f) {
        Debug::LogError("PhysicsWorld.OverlapBounds: the bounds must be finite and their extents not negative");
        return 0;
    }
    Sync();
    const Vector3 lo = box.min(), hi = box.max();
    VisitRange(TheWorld(), lo.z, hi.z, [&](const Entry& e) {
        if (AabbsOverlap(e, lo, hi) && Accepts(e, layerMask, includeTriggers)) results.push_back(e.collider);
        return true;
    });
    return static_cast<int>(results.size());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                LayerMask layerMask, bool includeTriggers) {
    const float length = direction.magnitude();
    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(length) || length < 1e-12f) {
        Debug::LogError("PhysicsWorld.Raycast: the origin and direction must be finite and the direction not zero");
        return std::nullopt;
    }
    // NaN needs its own test because NaN < 0 is false. Infinity passes and means no limit.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Debug::LogError("PhysicsWorld.Raycast: maxDistance must be a number of 0 or more");
        return std::nullopt;
    }
    const Vector3 dir = direction / length;
    Sync();
    World& w = TheWorld();

    std::optional<RaycastHit> hit;
    float best = maxDistance;
    auto consider = [&](const Entry& e) {
        if (!e.collider || !SegmentTouches(e, origin, dir, best) || !Accepts(e, layerMask, includeTriggers)) return;
        float distance = 0.0f;
        Vector3 normal{};
        if (!e.collider->WorldShapeRaycast(origin, dir, best, distance, normal)) return;
        // The first hit counts even at exactly maxDistance; after that a hit must be strictly
        // nearer, so in a tie the one found first stays.
        if (hit && distance >= best) return;
        best = distance;
        hit = RaycastHit{e.collider, origin + dir * distance, normal, distance};
    };
    // The z the ray has reached after `t`; the walk along the sorted list stops past it, so the
    // nearer a hit, the fewer entries are looked at.
    auto reachZ = [&](float t) { return dir.z == 0.0f ? origin.z : origin.z + dir.z * t; };

    // Long colliders go first: they are checked for every ray anyway, and a hit among them lowers
    // `best` and shortens the walk below.
    for (std::uint32_t id : w.large) consider(w.entries[id]);
    auto byMinZ = [&](std::uint32_t id, float z) { return w.entries[id].min.z < z; };
    if (dir.z >= 0.0f) {
        auto it = std::lower_bound(w.sorted.begin(), w.sorted.end(), origin.z - kLargeSpanZ, byMinZ);
        for (; it != w.sorted.end(); ++it) {
            const Entry& e = w.entries[*it];
            // For dir.z of 0, reachZ gives origin.z directly: 0 times an infinite `best` is NaN,
            // and this break would then never fire.
            if (e.min.z > reachZ(best)) break;
            consider(e);
        }
    } else {
        // Towards lower z, entries that start above origin.z are out of reach, so the walk goes
        // backwards from the last one starting at or below it.
        auto end = std::upper_bound(w.sorted.begin(), w.sorted.end(), origin.z,
                                    [&](float z, std::uint32_t id) { return z < w.entries[id].min.z; });
        for (auto it = end; it != w.sorted.begin();) {
            const Entry& e = w.entries[*--it];
            // The list is sorted by start, so an entry's end is taken as start plus 32 at most.
            // From z 100 straight down with `best` at 20 the ray reaches 80; an entry starting at
            // 47 ends by 79, and so do those before it.
            if (e.min.z + kLargeSpanZ < reachZ(best)) break;
            consider(e);
        }
    }
    return hit;
}

LayerMask PhysicsWorld::DefaultRaycastLayers() {
    const int player = LayerTable::NameToLayer("Player");
    return {player < 0 ? AllLayers.value : ~LayerMask::Only(player).value};
}

int PhysicsWorld::ColliderCount() { return TheWorld().count; }

void PhysicsWorld::ResetForTests() {
    World& w = TheWorld();
    // The colliders themselves live on, so each forgets its index; a later Remove is then ignored
    // and a later Add registers it afresh.
    for (const Entry& e : w.entries)
        if (e.collider) e.collider->_worldIndex = -1;
    w.entries.clear();
    w.freeIds.clear();
    w.sorted.clear();
    w.large.clear();
    w.dirty.clear();
    w.tombstones = 0;
    w.count = 0;
    Transform::SetChangeTracking(false);
}

}  // namespace Engine
