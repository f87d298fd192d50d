/*
 * Drives components through Awake, OnEnable, Start, OnDisable and OnDestroy, and keeps the lists
 * that the update phases walk. Register adds a component to the full list and to the phase lists
 * it has overrides for; RefreshComponentState then compares its state with what is wanted and
 * delivers the callbacks. Destruction is queued by MarkForDestroy and carried out by
 * ProcessDestroyQueue. Unregistering leaves null holes in the lists, so walkers must skip nulls
 * until CompactComponents closes them.
 */
#include "engine/core/ObjectLifetime.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
// Each component stores its own index here in _updateIndex, so unregistering needs no search.
std::vector<Component*> g_components;
bool g_componentsDirty = false;
std::vector<Ref<Component>> g_pendingStart;
std::vector<Ref<Object>> g_destroyQueue;
// In a phase list, `components` and `live` are parallel arrays: an entry and its flag share one
// slot, which the component remembers.
ObjectLifetime::PhaseList g_updateList;
ObjectLifetime::PhaseList g_lateList;

void AddToList(ObjectLifetime::PhaseList& list, Component* c, std::uint32_t& slot) {
    slot = static_cast<std::uint32_t>(list.components.size());
    list.components.push_back(c);
    // An entry starts as not live; SyncPhaseFlags raises the flag once the component has started
    // and is enabled.
    list.live.push_back(0);
}

void RemoveFromList(ObjectLifetime::PhaseList& list, const Component* c, std::uint32_t slot) {
    // The identity check makes a stale slot harmless. The entry is nulled, not erased, so the
    // slots of the others stay valid, even during a walk.
    if (slot < list.components.size() && list.components[slot] == c) {
        list.components[slot] = nullptr;
        list.live[slot] = 0;
    }
}

// Closes the holes in place, keeping the order, and tells each moved component its new slot. For
// example, [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
template <class SlotOf>
void CompactList(ObjectLifetime::PhaseList& list, SlotOf slotOf) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.components.size(); ++i) {
        Component* c = list.components[i];
        if (!c) continue;
        list.components[kept] = c;
        list.live[kept] = list.live[i];
        slotOf(c) = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    list.components.resize(kept);
    list.live.resize(kept);
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectSubtree(t->GetChild(i)->gameObject(), out);
}

}  // namespace

const std::vector<Component*>& ObjectLifetime::Components() { return g_components; }
const ObjectLifetime::PhaseList& ObjectLifetime::UpdateList() { return g_updateList; }
const ObjectLifetime::PhaseList& ObjectLifetime::LateUpdateList() { return g_lateList; }

void ObjectLifetime::Register(Component* c) {
    c->_updateIndex = static_cast<std::uint32_t>(g_components.size());
    g_components.push_back(c);
    if (c->_hasUpdate) AddToList(g_updateList, c, c->_updateSlot);
    if (c->_hasLateUpdate) AddToList(g_lateList, c, c->_lateSlot);
}

void ObjectLifetime::Unregister(Component* c) {
    if (c->_updateIndex < g_components.size() && g_components[c->_updateIndex] == c) {
        g_components[c->_updateIndex] = nullptr;
        g_componentsDirty = true;
    }
    if (c->_hasUpdate) RemoveFromList(g_updateList, c, c->_updateSlot);
    if (c->_hasLateUpdate) RemoveFromList(g_lateList, c, c->_lateSlot);
}

void ObjectLifetime::SyncPhaseFlags(Component* c) {
    const unsigned char live = (c->_started && c->_enableCalled) ? 1 : 0;
    if (c->_hasUpdate && c->_updateSlot < g_updateList.components.size() && g_updateList.components[c->_updateSlot] == c)
        g_updateList.live[c->_updateSlot] = live;
    if (c->_hasLateUpdate && c->_lateSlot < g_lateList.components.size() && g_lateList.components[c->_lateSlot] == c)
        g_lateList.live[c->_lateSlot] = live;
}

void ObjectLifetime::SetEnableCalled(Component* c, bool called) {
    // The flag is changed here, and callers run the callback afterwards, so a nested refresh from
    // inside OnEnable or OnDisable sees the new state and does not deliver the same callback
    // twice.
    c->_enableCalled = called;
    SyncPhaseFlags(c);
}

void ObjectLifetime::QueueStart(Component* c) { g_pendingStart.emplace_back(c); }

// Safe to call repeatedly, since it acts only on a difference. Awake runs once, the first time the
// object is active, even if the component itself is disabled.
void ObjectLifetime::RefreshComponentState(Component* c) {
    GameObject* go = c->_gameObject;
    if (!go || c == go->transform()) return;
    const bool active = go->activeInHierarchy();
    if (active && !c->_awoken) {
        c->_awoken = true;
        InvokeGuarded([&] { c->Awake(); });
    }
    // The hierarchy flag is read again because Awake may have deactivated the object; OnEnable
    // must not follow then.
    const bool want = active && c->_enabled && go->activeInHierarchy();
    if (want && !c->_enableCalled) {
        SetEnableCalled(c, true);
        InvokeGuarded([&] { c->OnEnable(); });
        // Toggling a component before its first Start can queue it twice; RunStartPhase skips the
        // second entry because _started is set by then.
        if (!c->_started) QueueStart(c);
    } else if (!want && c->_enableCalled) {
        SetEnableCalled(c, false);
        InvokeGuarded([&] { c->OnDisable(); });
    }
}

void ObjectLifetime::RunStartPhase() {
    // Only entries present now are handled; whatever a Start callback queues waits for the next
    // call. With 3 entries and one added during the loop, the first 3 are erased and the new one
    // remains. The index walk survives the vector growing.
    const std::size_t n = g_pendingStart.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = g_pendingStart[i].Get();
        if (!c || c->_started || !c->isActiveAndEnabled()) continue;  // re-queued by its next OnEnable
        c->_started = true;
        SyncPhaseFlags(c);
        InvokeGuarded([&] { c->Start(); });
    }
    g_pendingStart.erase(g_pendingStart.begin(), g_pendingStart.begin() + static_cast<std::ptrdiff_t>(n));
}

void ObjectLifetime::MarkForDestroy(Object* o) {
    if (!o || o->_markedForDestroy) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> all;
        CollectSubtree(go, all);
        // The whole subtree is marked but only the root is queued, so a later Destroy on a child
        // returns early. A child destroyed before its parent has its own entry, which
        // ProcessDestroyQueue has to deduplicate.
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
    DestroyObjectsNow(all);
}

// Expects `all` to hold complete subtrees, since the links between the objects are cut before they
// are freed.
void ObjectLifetime::DestroyObjectsNow(std::vector<GameObject*>& all) {
    for (GameObject* g : all) g->_markedForDestroy = true;
    // Disable everything first, then OnDestroy, then free: a handler may still read siblings.
    for (GameObject* g : all)
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_enableCalled) {
                SetEnableCalled(c, false);
                InvokeGuarded([&] { c->OnDisable(); });
            }
        }
    for (GameObject* g : all)
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken && c != g->transform()) InvokeGuarded([&] { c->OnDestroy(); });
        }
    for (GameObject* g : all) {
        // Only a parent not yet marked for freeing needs the detach, above all one that survives;
        // the next loop clears the links within the set.
        if (Transform* p = g->transform()->parent(); p && !p->gameObject()->_markedForFree) g->transform()->DetachFromParent();
        g->_markedForFree = true;
    }
    for (GameObject* g : all) {
        g->transform()->_children.clear();
        g->transform()->_parent = nullptr;
    }
    // One sweep per scene instead of a search per object, so tearing down a big scene stays linear.
    // The scenes are gathered first: the objects are gone once their scene frees them.
    std::vector<Scene*> scenes;
    for (GameObject* g : all)
        if (g->_scene && std::find(scenes.begin(), scenes.end(), g->_scene) == scenes.end()) scenes.push_back(g->_scene);
    for (Scene* scene : scenes) scene->FreeMarkedObjects();
}

void ObjectLifetime::ProcessDestroyQueue() {
    // Handlers may destroy further objects, which land in the emptied queue and get a round of
    // their own. The limit of 16 stops handlers that do so endlessly from hanging the frame.
    for (int round = 0; round < 16 && !g_destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(g_destroyQueue);
        // Single components first: their objects may be in this batch too.
        for (const Ref<Object>& r : batch) {
            auto* c = dynamic_cast<Component*>(r.Get());
            if (!c) continue;
            if (c->_enableCalled) {
                SetEnableCalled(c, false);
                InvokeGuarded([&] { c->OnDisable(); });
            }
            if (c->_awoken) InvokeGuarded([&] { c->OnDestroy(); });
            // OnDestroy may itself have led to the component being freed, so the handle is checked
            // before the pointer is used again.
            if (Object::IsAlive(r.GetHandle()) && c->_gameObject) c->_gameObject->RemoveComponent(c);
        }
        // Then every destroyed object with its subtree, in one teardown.
        std::vector<GameObject*> objects;
        for (const Ref<Object>& r : batch)
            if (auto* go = dynamic_cast<GameObject*>(r.Get())) CollectSubtree(go, objects);
        if (objects.empty()) continue;
        // An object queued both by itself and through its parent is collected twice: a parent with
        // one queued child gives 3 entries, of which 2 remain. Without this its OnDestroy
        // callbacks would run twice.
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        DestroyObjectsNow(objects);
    }
    if (!g_destroyQueue.empty()) Debug::LogError("Destroy handlers kept destroying objects; the rest waits a frame");
}

void ObjectLifetime::CompactComponents() {
    if (!g_componentsDirty) return;
    std::erase(g_components, nullptr);
    // Erasing keeps the creation order but shifts entries, so the stored indexes must be rewritten
    // before the next Unregister relies on them.
    for (std::size_t i = 0; i < g_components.size(); ++i) g_components[i]->_updateIndex = static_cast<std::uint32_t>(i);
    // Every freed component left the full list too, so the phase lists need compacting only now.
    CompactList(g_updateList, [](Component* c) -> std::uint32_t& { return c->_updateSlot; });
    CompactList(g_lateList, [](Component* c) -> std::uint32_t& { return c->_lateSlot; });
    g_componentsDirty = false;
}

// Drops pending destroys and starts without running their callbacks; components that are still
// registered stay in the lists.
void ObjectLifetime::ResetForTests() {
    g_destroyQueue.clear();
    g_pendingStart.clear();
    CompactComponents();
}

}  // namespace Engine
