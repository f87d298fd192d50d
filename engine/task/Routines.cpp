/*
 * Decides whether a routine may start and takes over the task it produced. CanStart runs before a
 * record exists, and Attach either ties the still running frame to its record or gives the record
 * back.
 */
#include "engine/task/Routines.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Scheduler.h"

namespace Engine {

bool Routines::CanStart(const Component& owner) {
    const GameObject* go = owner.gameObject();
    if (!go || !go->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object is inactive");
        return false;
    }
    // Installed here so that the reset hook is in place before the first record is created.
    Detail::Scheduler::EnsureInstalled();
    return true;
}

RoutineHandle Routines::Attach(Detail::RoutineId id, Task<> routine) {
    Detail::PromiseBase* p = routine.Take();
    if (!p || p->IsFinished()) {
        // Ended inside the call: nothing to keep; a failure is reported as the frame goes.
        Detail::RoutineTable::Free(id);
        if (p) Detail::PromiseBase::Release(p);
        return {};
    }
    // Bind the frame while this call still holds it; Release lets go of that hold.
    p->BecomeRoutine(id);
    Detail::PromiseBase::Release(p);
    return RoutineHandle(id);
}

void Routines::StopAll(const Component& owner) { Detail::RoutineTable::StopAll(owner.GetHandle()); }

}  // namespace Engine
