#pragma once
#include "engine/task/PromiseBase.h"

namespace Engine {

// Names a routine started with Routines::Start. A default handle names none.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // False once it has ended, been stopped, or its owner or game object has gone away.
    bool IsRunning() const;
    // Its frame is dropped, without running more of its code, when it would next resume.
    void Stop() const;

private:
    friend class Routines;
    explicit RoutineHandle(Detail::RoutineId id) : _id(id) {}
    Detail::RoutineId _id{};
};

}  // namespace Engine
