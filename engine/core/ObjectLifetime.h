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
    // Keeps the phase lists' flags in step with started / OnEnable delivered.
    static void SyncPhaseFlags(Component* c);
    static void SetEnableCalled(Component* c, bool called);

    // The components listed for one phase: those whose type has the phase's method, in creation
    // order, each with a flag that is set while it is started, active and enabled. A phase reads
    // the flags and touches only the components they name.
    struct PhaseList {
        std::vector<Component*> components;  // null once freed, until the end of the frame
        std::vector<unsigned char> live;
    };
    static const PhaseList& UpdateList();
    static const PhaseList& LateUpdateList();
};

}  // namespace Engine
