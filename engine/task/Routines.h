#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/task/RoutineHandle.h"
#include "engine/task/RoutineTable.h"
#include "engine/task/Task.h"

namespace Engine {

class Component;

// Routines: tasks started on a component that stop when the component is destroyed, when its
// game object is deactivated (even if it is activated again), or on Stop/StopAll. Stopping drops
// the frame without running more of the routine's code; unowned tasks the routine is awaiting
// stop with it. A failure is logged through the unobserved failure handler.
class Routines {
public:
    // Calls makeRoutine(args...) and runs the routine it returns up to its first wait. The call
    // is made only when the owner's game object is active: otherwise an error is logged, nothing
    // runs and the handle names no routine. Pass a member coroutine as
    // Start(*this, &MyComponent::Blink, this, 3) or wrap it in a lambda.
    template <class F, class... A>
        requires std::same_as<std::invoke_result_t<F, A...>, Task<>>
    static RoutineHandle Start(Component& owner, F&& makeRoutine, A&&... args) {
        if (!CanStart(owner)) return {};
        const Detail::RoutineId id = Detail::RoutineTable::Create(owner);
        Task<> routine;
        try {
            routine = std::invoke(std::forward<F>(makeRoutine), std::forward<A>(args)...);
        } catch (...) {
            Detail::RoutineTable::Free(id);
            throw;
        }
        return Attach(id, std::move(routine));
    }

    // Stops every routine started on `owner`.
    static void StopAll(const Component& owner);

private:
    static bool CanStart(const Component& owner);
    static RoutineHandle Attach(Detail::RoutineId id, Task<> routine);
};

}  // namespace Engine
