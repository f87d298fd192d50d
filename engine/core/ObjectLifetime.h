#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class Component;
class GameObject;

// Engine-internal bookkeeping of live components and pending destruction. Game code never needs
// it; Application and the engine modules do.
class ObjectLifetime {
public:
    // Every live component in creation order; freed ones read null until the end of the frame.
    static const std::vector<Component*>& Components();
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void QueueStart(Component* c);

    static void MarkForDestroy(Object* o);
    static bool HasPendingDestroy();
    // Runs OnDisable/OnDestroy for everything marked and frees it, repeating while callbacks mark
    // more.
    static void ProcessDestroyQueue();
    static void RunStartPhase();
    static void CompactComponents();

    // Destroys a subtree now (scene unload and test reset).
    static void DestroyNow(GameObject* root);
    static void DestroyObjectsNow(std::vector<GameObject*>& objects);
    static void ResetForTests();

    static void RefreshComponentState(Component* c);
};

}  // namespace Engine
