/*
 * Connects a component's enabled flag and its destruction to the lifetime registry, which decides
 * whether OnEnable or OnDisable is due.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace Engine {

Component::~Component() { ObjectLifetime::Unregister(this); }

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    ObjectLifetime::RefreshComponentState(this);
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

}  // namespace Engine
