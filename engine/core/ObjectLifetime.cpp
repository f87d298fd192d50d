#include "engine/core/ObjectLifetime.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
std::vector<Component*> g_components;
bool g_componentsDirty = false;
std::vector<Ref<Component>> g_pendingStart;
std::vector<Ref<Object>> g_destroyQueue;

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectSubtree(t->GetChild(i)->gameObject(), out);
}

}  // namespace

const std::vector<Component*>& ObjectLifetime::Components() { return g_components; }

void ObjectLifetime::Register(Component* c) {
    c->_updateIndex = static_cast<std::uint32_t>(g_components.size());
    g_components.push_back(c);
}

void ObjectLifetime::Unregister(Component* c) {
    if (c->_updateIndex < g_components.size() && g_components[c->_updateIndex] == c) {
        g_components[c->_updateIndex] = nullptr;
        g_componentsDirty = true;
    }
}

void ObjectLifetime::QueueStart(Component* c) { g_pendingStart.emplace_back(c); }

void ObjectLifetime::RefreshComponentState(Component* c) {
    GameObject* go = c->_gameObject;
    if (!go || c == go->transform()) return;
    const bool active = go->activeInHierarchy();
    if (active && !c->_awoken) {
        c->_awoken = true;
        InvokeGuarded([&] { c->Awake(); });
    }
    const bool want = active && c->_enabled && go->activeInHierarchy();
    if (want && !c->_enableCalled) {
        c->_enableCalled = true;
        InvokeGuarded([&] { c->OnEnable(); });
        if (!c->_started) QueueStart(c);
    } else if (!want && c->_enableCalled) {
        c->_enableCalled = false;
        InvokeGuarded([&] { c->OnDisable(); });
    }
}

void ObjectLifetime::RunStartPhase() {
    const std::size_t n = g_pendingStart.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = g_pendingStart[i].Get();
        if (!c || c->_started || !c->isActiveAndEnabled()) continue;  // re-queued by its next OnEnable
        c->_started = true;
        InvokeGuarded([&] { c->Start(); });
    }
    g_pendingStart.erase(g_pendingStart.begin(), g_pendingStart.begin() + static_cast<std::ptrdiff_t>(n));
}

void ObjectLifetime::MarkForDestroy(Object* o) {
    if (!o || o->_markedForDestroy) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> all;
        CollectSubtree(go, all);
        for (GameObject* g : all) g->_markedForDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->_gameObject && c == c->_gameObject->transform()) {
            Debug::LogError("Destroying the transform component is not allowed; destroy the game object instead");
            return;
        }
    }
    o->_markedForDestroy = true;
    g_destroyQueue.emplace_back(o);
}

bool ObjectLifetime::HasPendingDestroy() { return !g_destroyQueue.empty(); }

void ObjectLifetime::DestroyNow(GameObject* root) {
    std::vector<GameObject*> all;
    CollectSubtree(root, all);
    for (GameObject* g : all) g->_markedForDestroy = true;
    // Disable everything first, then OnDestroy, then free: a handler may still read siblings.
    for (GameObject* g : all)
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_enableCalled) {
                c->_enableCalled = false;
                InvokeGuarded([&] { c->OnDisable(); });
            }
        }
    for (GameObject* g : all)
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken && c != g->transform()) InvokeGuarded([&] { c->OnDestroy(); });
        }
    root->transform()->DetachFromParent();
    // Free children before parents, so nothing points at a freed parent while it goes.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        g->transform()->_children.clear();
        g->transform()->_parent = nullptr;
        if (g->_scene) g->_scene->Release(g).reset();
    }
}

void ObjectLifetime::ProcessDestroyQueue() {
    for (int round = 0; round < 16 && !g_destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(g_destroyQueue);
        for (const Ref<Object>& r : batch) {
            Object* o = r.Get();
            if (!o) continue;  // freed with a parent earlier in this batch
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (c->_enableCalled) {
                    c->_enableCalled = false;
                    InvokeGuarded([&] { c->OnDisable(); });
                }
                if (c->_awoken) InvokeGuarded([&] { c->OnDestroy(); });
                if (Object::IsAlive(r.GetHandle()) && c->_gameObject) c->_gameObject->RemoveComponent(c);
            }
        }
    }
    if (!g_destroyQueue.empty()) Debug::LogError("Destroy handlers kept destroying objects; the rest waits a frame");
}

void ObjectLifetime::CompactComponents() {
    if (!g_componentsDirty) return;
    std::erase(g_components, nullptr);
    for (std::size_t i = 0; i < g_components.size(); ++i) g_components[i]->_updateIndex = static_cast<std::uint32_t>(i);
    g_componentsDirty = false;
}

void ObjectLifetime::ResetForTests() {
    g_destroyQueue.clear();
    g_pendingStart.clear();
    CompactComponents();
}

}  // namespace Engine
