/*
 * Builds scene objects and carries changes of their active state down the hierarchy. A new object
 * is handed over to its scene and has its transform from construction on; later components go
 * through Attach, which registers them with ObjectLifetime. SetActive and RefreshActive update the
 * cached activeInHierarchy flag and leave it to ObjectLifetime::RefreshComponentState to decide
 * which callbacks are due.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ObjectLifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    GameObject* raw = go.get();
    scene->Adopt(std::move(go));
    return raw;
}

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
    auto t = std::unique_ptr<Transform>(new Transform());
    _transform = t.get();
    t->_gameObject = this;
    // The transform bypasses AddComponent and Attach, so its flags and type id are filled in here.
    // It counts as awoken from the start because RefreshComponentState skips transforms and would
    // never wake it.
    t->_awoken = true;
    t->_hasUpdate = Detail::OverridesUpdate<Transform>();
    t->_hasLateUpdate = Detail::OverridesLateUpdate<Transform>();
    t->_typeId = Detail::ComponentTypeId<Transform>();
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order so the transform, which others may read, goes last.
    while (!_components.empty()) _components.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    // The component is owned and knows its object by now, because the refresh below may run Awake
    // and OnEnable at once, and those may look it up through GetComponent.
    ObjectLifetime::Register(c);
    ObjectLifetime::RefreshComponentState(c);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != _components.end()) _components.erase(it);
}

bool GameObject::ParentActive() const {
    Transform* p = _transform->parent();
    return !p || p->gameObject()->activeInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("GameObject.SetLayer: a layer must be 0-31");
        return;
    }
    _layer = layer;
}

void GameObject::RefreshActive() {
    // ParentActive reads the parent's cached flag, so a parent must be refreshed before its
    // children, as the recursion below does.
    bool now = _activeSelf && ParentActive();
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        if (!now) ++_deactivationEpoch;
    }
    // Index walk: a callback may add components.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c != _transform) ObjectLifetime::RefreshComponentState(c);
    }
    for (int i = 0; i < _transform->childCount(); ++i) _transform->GetChild(i)->gameObject()->RefreshActive();
}

}  // namespace Engine
