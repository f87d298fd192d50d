#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene;
class Transform;
class PhysicsWorld;

// A node of a scene: a name, an active flag, a transform (always its first component), other
// components, and a place in its scene's hierarchy.
class GameObject final : public Object {
public:
    // Creates an object at the root of `scene` (the active scene when null).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Grows each time the object stops being active in the hierarchy; routines started on it
    // compare it to know that they were stopped.
    std::uint32_t deactivationEpoch() const { return _deactivationEpoch; }

    // Collision layer, 0-31 (see physics/LayerTable); colliders on this object use it.
    int layer() const { return _layer; }
    // Logs an error and keeps the old layer for a value outside 0-31.
    void SetLayer(int layer);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Component* base = raw;
        base->_hasUpdate = Detail::OverridesUpdate<T>();
        base->_hasLateUpdate = Detail::OverridesLateUpdate<T>();
        base->_typeId = Detail::ComponentTypeId<T>();
        Attach(std::move(owned));
        return raw;
    }

    // Looks at this object only.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = Detail::CastComponent<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = Detail::CastComponent<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return _components.size(); }
    // Colliders of this object that are in the physics world, kept by the world so that moving an
    // object without one costs it no look at its components.
    int worldColliderCount() const { return _worldColliderCount; }
    Component* ComponentAt(std::size_t i) const { return _components[i].get(); }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectLifetime;
    friend class Component;
    friend class PhysicsWorld;

    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);  // frees it; end of frame only
    // Recomputes activeInHierarchy for this subtree and delivers the enable/disable callbacks.
    void RefreshActive();
    bool ParentActive() const;

    std::string _name;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _markedForFree = false;  // set while a teardown is freeing it
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    std::uint32_t _deactivationEpoch = 0;
    int _layer = 0;
    int _worldColliderCount = 0;
};

}  // namespace Engine

#include "engine/core/Transform.h"

namespace Engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform->childCount(); ++i)
        if (auto* t = _transform->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < _transform->childCount(); ++i)
        for (auto* t : _transform->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

}  // namespace Engine
