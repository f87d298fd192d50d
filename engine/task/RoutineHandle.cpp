/*
 * Both calls pass the stored id to the routine table, so copied handles agree.
 */
#include "engine/task/RoutineHandle.h"

#include "engine/task/RoutineTable.h"

namespace Engine {

bool RoutineHandle::IsRunning() const { return Detail::RoutineTable::IsAlive(_id); }

void RoutineHandle::Stop() const { Detail::RoutineTable::Stop(_id); }

}  // namespace Engine
