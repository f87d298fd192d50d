#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace Engine {

// The first component of type T on an active object in any loaded scene, in creation order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : ObjectLifetime::Components()) {
        if (!c) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = Detail::CastComponent<T>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : ObjectLifetime::Components()) {
        if (!c) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = Detail::CastComponent<T>(c)) out.push_back(t);
    }
    return out;
}

}  // namespace Engine
