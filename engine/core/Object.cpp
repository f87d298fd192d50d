/*
 * Maintains the table that turns weak handles into object pointers. Construction takes a slot,
 * reusing a freed one if possible, and destruction empties the slot and raises its generation, so
 * handles to the former object resolve to null.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/ObjectLifetime.h"

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Slot 0 stays empty so that a default handle never resolves.
std::vector<Slot>& Slots() {
    // Allocated once and not deleted, so objects destroyed during static shutdown still find the
    // table.
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}
std::size_t g_live = 0;
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    slots[index].object = this;
    _handle = {index, slots[index].generation};
    ++g_live;
}

Object::~Object() {
    auto& slots = Slots();
    Slot& s = slots[_handle.slot];
    s.object = nullptr;
    // A handle {5, 1} stops matching here, when slot 5 moves to generation 2, and stays stale
    // after a new object takes the slot.
    ++s.generation;
    FreeSlots().push_back(_handle.slot);
    --g_live;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.slot == 0) return nullptr;
    auto& slots = Slots();
    if (handle.slot >= slots.size()) return nullptr;
    const Slot& s = slots[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return g_live; }

void Destroy(Object* object) { ObjectLifetime::MarkForDestroy(object); }

}  // namespace Engine
