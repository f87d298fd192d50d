/*
 * Ties a component's enabled flag and destruction to ObjectLifetime, and hands out type ids.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace Engine {

std::uint32_t Detail::NextComponentTypeId() {
    // Starts at 1 because CastComponent takes type id 0 as unknown and falls back to dynamic_cast.
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Component::~Component() { ObjectLifetime::Unregister(this); }

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored first, since the refresh is passed only the component.
    _enabled = enabled;
    ObjectLifetime::RefreshComponentState(this);
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

}  // namespace Engine
