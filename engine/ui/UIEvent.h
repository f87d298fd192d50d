#pragma once
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {

// The event a control raises (a click, a new value). Listeners run in the order they were added;
// one that throws is logged and the others still run, so one broken handler never takes the
// control's other listeners, or the frame, down with it.
template <class... Args>
class UIEvent {
public:
    using Listener = InlineFunction<void(Args...)>;

    EventToken AddListener(Listener listener) {
        if (!listener) return {};
        return _event.Subscribe([l = std::move(listener)](Args... args) { InvokeGuarded([&] { l(args...); }); });
    }
    // Dropped once `owner` is destroyed.
    EventToken AddListener(const Object& owner, Listener listener) {
        if (!listener) return {};
        return _event.Subscribe(owner, [l = std::move(listener)](Args... args) { InvokeGuarded([&] { l(args...); }); });
    }
    void RemoveListener(EventToken token) { _event.Unsubscribe(token); }
    void RemoveAllListeners() { _event.Clear(); }
    int listenerCount() const { return _event.SubscriberCount(); }

    // Runs the listeners directly; the controls raise it themselves.
    void Invoke(Args... args) { _event.Invoke(args...); }

private:
    Event<Args...> _event;
};

}  // namespace Engine
