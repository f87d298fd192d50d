#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
// owner has been destroyed. A handler's exception propagates to the raiser.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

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
    static bool Live(const Entry& e) { return !e.removed && (!e.hasOwner || Object::IsAlive(e.owner)); }

    EventToken Add(Handler handler, ObjectHandle owner, bool hasOwner) {
        if (!handler) return {};
        EventToken t{++_nextId};
        _entries.push_back(std::make_unique<Entry>(Entry{t.id, std::move(handler), owner, hasOwner, false}));
        return t;
    }
    void Sweep() {
        if (_invokeDepth > 0 || _removedCount == 0) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        _removedCount = 0;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
    int _invokeDepth = 0;
    int _removedCount = 0;
};

}  // namespace Engine
