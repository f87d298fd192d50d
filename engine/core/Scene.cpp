/*
 * Holds a scene's game objects in one flat list, roots and children together, and moves or
 * destroys them; an object counts as a root when its transform has no parent. The unique_ptr in
 * that list is the ownership, and an object's _scene must name the scene whose list holds it.
 * Unloading goes through ObjectLifetime on raw pointers, while FreeMarkedObjects drops the objects
 * already marked.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : _objects)
        if (!go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

// Counts roots only: with A, a child of A, then B in the list, B has index 1. A child or an object
// of another scene gives -1.
int Scene::RootIndexOf(const GameObject* target) const {
    int i = 0;
    for (const auto& go : _objects) {
        if (go->transform()->parent()) continue;
        if (go.get() == target) return i;
        ++i;
    }
    return -1;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->_scene = this;
    _objects.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* target) {
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const std::unique_ptr<GameObject>& g) { return g.get() == target; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    _objects.erase(it);
    return out;
}

void Scene::FreeMarkedObjects() {
    // Move the doomed objects out first: their destructors must not run while the list shifts.
    std::vector<std::unique_ptr<GameObject>> doomed;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (_objects[i]->_markedForFree)
            doomed.push_back(std::move(_objects[i]));
        else
            _objects[out++] = std::move(_objects[i]);
    }
    // The kept objects now fill the first slots in their old order and the rest are empty, so the
    // list is whole before doomed runs any destructor.
    _objects.resize(out);
    doomed.clear();
}

void Scene::MoveTree(GameObject* root, Scene* to) {
    if (!to || root->_scene == to) return;
    Scene* from = root->_scene;
    if (auto owned = from->Release(root)) to->Adopt(std::move(owned));
    for (int i = 0; i < root->transform()->childCount(); ++i) MoveTree(root->transform()->GetChild(i)->gameObject(), to);
}

void Scene::DestroyAll() {
    _loaded = false;
    // OnDestroy handlers may create objects in a dying scene; those go in later rounds.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        // A separate list of pointers, since handlers can add to _objects while this batch is
        // being destroyed.
        std::vector<GameObject*> all;
        all.reserve(_objects.size());
        for (const auto& go : _objects) all.push_back(go.get());
        ObjectLifetime::DestroyObjectsNow(all);
    }
    // Anything left after eight rounds is freed here without another teardown round.
    _objects.clear();
}

}  // namespace Engine
