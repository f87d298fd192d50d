#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/FramePool.h"
#include "engine/core/RecyclingAllocator.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"

namespace Engine {

struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const EventToken&) const = default;
};

// Multicast callback. Handlers run synchronously in subscription order. An invoke walks the
// handlers that were there when it began: one added during the invoke is first called by the next
// invoke, one removed during it is skipped. A handler subscribed with an owner is dropped once that
// owner has been destroyed. A handler's exception propagates to the raiser. Handlers are kept
// inline or in recycled blocks, and the entries of removed handlers are reused, so subscribing
// again and again during a run does not allocate. Main thread only, as the recycled blocks are.
template <class... Args>
class Event {
public:
    using Handler = InlineFunction<void(Args...)>;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), ObjectHandle{}, false); }
    EventToken Subscribe(const Object& owner, Handler handler) {
        return Add(std::move(handler), owner.GetHandle(), true);
    }
    void Unsubscribe(EventToken token) {
        for (auto& e : _entries)
            if (e->id == token.id && !e->removed) {
                e->removed = true;
                ++_removedCount;
            }
        Sweep();
    }
    void Clear() {
        for (auto& e : _entries)
            if (!e->removed) {
                e->removed = true;
                ++_removedCount;
            }
        Sweep();
    }
    bool HasSubscribers() const {
        for (const auto& e : _entries)
            if (Live(*e)) return true;
        return false;
    }
    int SubscriberCount() const {
        int n = 0;
        for (const auto& e : _entries) n += Live(*e) ? 1 : 0;
        return n;
    }

    // Room in the recycled blocks for `count` handlers that a service keeps for the process.
    static void ReserveEntries(std::size_t count) { Detail::FramePool::Reserve(sizeof(Entry), count); }

    void Invoke(Args... args) {
        struct Depth {
            Event* self;
            explicit Depth(Event* s) : self(s) { ++self->_invokeDepth; }
            ~Depth() {
                --self->_invokeDepth;
                self->Sweep();
            }
        } depth(this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Entries are heap-stable and only swept when no invoke is running, so this
            // reference survives handlers that subscribe or unsubscribe.
            Entry& e = *_entries[i];
            if (e.removed) continue;
            if (e.hasOwner && !Object::IsAlive(e.owner)) {
                e.removed = true;
                ++_removedCount;
                continue;
            }
            e.handler(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        ObjectHandle owner;
        bool hasOwner;
        bool removed;
    };
    // Entries come from the recycled blocks, so a first subscriber in a later frame does not reach
    // the heap either.
    struct EntryDelete {
        void operator()(Entry* e) const noexcept {
            e->~Entry();
            Detail::FramePool::Free(e, sizeof(Entry));
        }
    };
    using EntryPtr = std::unique_ptr<Entry, EntryDelete>;
    static EntryPtr MakeEntry(Entry entry) {
        void* block = Detail::FramePool::Allocate(sizeof(Entry));
        return EntryPtr(::new (block) Entry(std::move(entry)));
    }

    static bool Live(const Entry& e) { return !e.removed && (!e.hasOwner || Object::IsAlive(e.owner)); }

    EventToken Add(Handler handler, ObjectHandle owner, bool hasOwner) {
        if (!handler) return {};
        EventToken t{++_nextId};
        EntryPtr entry;
        // Handlers whose owners are gone give their entries back first, so an event that is
        // rarely raised (a locale change) does not keep one block per destroyed subscriber.
        if (_spare.empty()) ReclaimDeadOwners();
        if (_entries.size() == _entries.capacity()) _entries.reserve(std::max<std::size_t>(8, 2 * _entries.capacity()));
        if (!_spare.empty()) {
            entry = std::move(_spare.back());
            _spare.pop_back();
            *entry = Entry{t.id, std::move(handler), owner, hasOwner, false};
        } else {
            entry = MakeEntry(Entry{t.id, std::move(handler), owner, hasOwner, false});
        }
        _entries.push_back(std::move(entry));
        return t;
    }
    void ReclaimDeadOwners() {
        if (_invokeDepth > 0) return;
        for (auto& e : _entries)
            if (!e->removed && e->hasOwner && !Object::IsAlive(e->owner)) {
                e->removed = true;
                ++_removedCount;
            }
        Sweep();
    }
    void Sweep() {
        if (_invokeDepth > 0 || _removedCount == 0) return;
        // Room for every entry at once, so parking removed entries allocates at most once.
        if (_spare.capacity() < _spare.size() + _entries.size()) _spare.reserve(_spare.size() + _entries.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i]->removed) {
                _entries[i]->handler = nullptr;  // what it captured goes now, as before
                _spare.push_back(std::move(_entries[i]));
            } else {
                _entries[kept++] = std::move(_entries[i]);
            }
        }
        _entries.resize(kept);
        _removedCount = 0;
    }

    std::vector<EntryPtr, RecyclingAllocator<EntryPtr>> _entries;
    std::vector<EntryPtr, RecyclingAllocator<EntryPtr>> _spare;  // removed entries, kept for the next subscriber
    std::uint64_t _nextId = 0;
    int _invokeDepth = 0;
    int _removedCount = 0;
};

}  // namespace Engine
