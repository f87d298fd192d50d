#pragma once
#include "engine/core/Object.h"
#include "engine/task/PromiseBase.h"

namespace Engine {
class Component;
}

namespace Engine::Detail {

// Records of running routines: owner, its game object and the deactivation epoch at start. A
// routine is alive while its record is in use, not stopped, the owner lives and the game object
// has not been deactivated since.
class RoutineTable {
public:
    static RoutineId Create(const Component& owner);
    static bool IsAlive(RoutineId id);
    static ObjectHandle OwnerOf(RoutineId id);
    static void Stop(RoutineId id);
    static void StopAll(ObjectHandle owner);
    // The routine's body is gone.
    static void Free(RoutineId id) noexcept;
    static void Reset();
};

}  // namespace Engine::Detail
