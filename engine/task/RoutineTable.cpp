#include "engine/task/RoutineTable.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine::Detail {

namespace {
struct Record {
    ObjectHandle owner{};
    Ref<GameObject> gameObject;
    std::uint32_t epoch = 0;
    std::uint32_t generation = 1;
    bool used = false;
    bool stopped = false;
};

// Room for the routines a run keeps going at once (delayed panel callbacks, spawners, waits), so
// that a new high of them late in a run does not reallocate the table in that frame.
constexpr std::size_t kReservedRecords = 64;

// Index 0 stays unused so that a default RoutineId never matches.
std::vector<Record> MakeRecords() {
    std::vector<Record> records;
    records.reserve(kReservedRecords);
    records.emplace_back();
    return records;
}

std::vector<std::uint32_t> MakeFreeList() {
    std::vector<std::uint32_t> free;
    free.reserve(kReservedRecords);
    return free;
}

std::vector<Record> g_records = MakeRecords();
std::vector<std::uint32_t> g_free = MakeFreeList();

// The generation catches reused indexes: after id {3, 1} is freed, the next routine in that record
// gets {3, 2}, and {3, 1} finds nothing.
Record* Find(RoutineId id) {
    if (!id.IsSet() || id.index >= g_records.size()) return nullptr;
    Record& r = g_records[id.index];
    return (r.used && r.generation == id.generation) ? &r : nullptr;
}
}  // namespace

RoutineId RoutineTable::Create(const Component& owner) {
    std::uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(g_records.size());
        g_records.emplace_back();
        // Free is noexcept, so room for every index is made here, where an allocation may still
        // throw.
        g_free.reserve(g_records.capacity());
    }
    Record& r = g_records[index];
    r.owner = owner.GetHandle();
    r.gameObject = owner.gameObject();
    // The game object is dereferenced unchecked; Routines::Start gets here only after CanStart has
    // found an active one.
    r.epoch = owner.gameObject()->deactivationEpoch();
    r.used = true;
    r.stopped = false;
    return RoutineId{index, r.generation};
}

bool RoutineTable::IsAlive(RoutineId id) {
    const Record* r = Find(id);
    if (!r || r->stopped || !Object::IsAlive(r->owner)) return false;
    const GameObject* go = r->gameObject.Get();
    return go && go->deactivationEpoch() == r->epoch;
}

ObjectHandle RoutineTable::OwnerOf(RoutineId id) {
    const Record* r = Find(id);
    return r ? r->owner : ObjectHandle{};
}

void RoutineTable::Stop(RoutineId id) {
    if (Record* r = Find(id)) r->stopped = true;
}

void RoutineTable::StopAll(ObjectHandle owner) {
    for (Record& r : g_records)
        if (r.used && r.owner == owner) r.stopped = true;
}

void RoutineTable::Free(RoutineId id) noexcept {
    Record* r = Find(id);
    if (!r) return;
    r->used = false;
    r->gameObject.Reset();
    if (++r->generation == 0) r->generation = 1;
    g_free.push_back(id.index);
}

void RoutineTable::Reset() {
    // The frames have been dropped by now; records some of them still named are simply retired.
    for (std::uint32_t i = 1; i < g_records.size(); ++i)
        if (g_records[i].used) Free(RoutineId{i, g_records[i].generation});
}

}  // namespace Engine::Detail
