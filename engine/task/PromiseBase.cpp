/*
 * Carries a coroutine's outcome to its awaiter and settles when its frame is freed. BeginAwait
 * links parent and child both ways; when the child ends, OnFinalSuspend cuts the upward link and
 * resumes the awaiter, or cancels up the chain if that awaiter's owner or routine is gone. Freeing
 * rests on two flags, done and held: Release destroys a finished frame and detaches a running one,
 * which then destroys itself at its end.
 */
#include "engine/task/PromiseBase.h"

#include <utility>

#include "engine/task/OperationCanceledException.h"
#include "engine/task/RoutineTable.h"
#include "engine/task/Scheduler.h"
#include "engine/task/Tasks.h"

namespace Engine::Detail {

PromiseBase::~PromiseBase() {
    if (_wait.IsSet()) Scheduler::Drop(std::exchange(_wait, WaitId{}));
    if (PromiseBase* child = std::exchange(_awaitedChild, nullptr)) {
        // Cleared before the release, because a child still running goes on detached and would
        // otherwise resume this destroyed frame when it ends.
        child->_continuation = nullptr;
        Release(child);
    }
    if (_routineTop) RoutineTable::Free(_routine);
}

void PromiseBase::unhandled_exception() noexcept {
    _exception = std::current_exception();
    // A cancellation that escapes the body cancels the task rather than failing it.
    try {
        // Rethrown only to sort the exception by type; the pointer stored above is kept in both
        // cases.
        throw;
    } catch (const OperationCanceledException&) {
        _status = TaskStatus::Canceled;
    } catch (...) {
        _status = TaskStatus::Faulted;
    }
}

bool PromiseBase::BindingAlive() const {
    // Slot 0 means no owner was set, so an unbound task counts as alive.
    for (const ObjectHandle& owner : _owners)
        if (owner.slot != 0 && !Object::IsAlive(owner)) return false;
    return !_routine.IsSet() || RoutineTable::IsAlive(_routine);
}

bool PromiseBase::OnlyOwnedBy(ObjectHandle owner) const {
    for (const ObjectHandle& o : _owners)
        if (o.slot != 0 && !(o == owner)) return false;
    return true;
}

void PromiseBase::AdoptChain(PromiseBase* from, RoutineId id, ObjectHandle routineOwner) noexcept {
    // A routine stops as a whole: the tasks it is awaiting stop with it, unless they belong to
    // another object or routine.
    for (PromiseBase* c = from; c && !c->_routine.IsSet() && c->OnlyOwnedBy(routineOwner); c = c->_awaitedChild)
        c->_routine = id;
}

void PromiseBase::BecomeRoutine(RoutineId id) noexcept {
    _routine = id;
    _routineTop = true;
    if (_awaitedChild) AdoptChain(_awaitedChild, id, RoutineTable::OwnerOf(id));
}

void PromiseBase::BeginAwait(PromiseBase& child) noexcept {
    _awaitedChild = &child;
    child._continuation = this;
    if (_routine.IsSet()) AdoptChain(&child, _routine, RoutineTable::OwnerOf(_routine));
}

void PromiseBase::RethrowIfFailed() {
    _observed = true;
    if (_status == TaskStatus::Faulted) std::rethrow_exception(_exception);
    if (_status == TaskStatus::Canceled) {
        // There is no stored exception when CancelChain set the status, since nothing was thrown
        // inside the body.
        if (_exception) std::rethrow_exception(_exception);
        throw OperationCanceledException();
    }
}

std::exception_ptr PromiseBase::TakeFailure() noexcept {
    _observed = true;
    if (_status == TaskStatus::Faulted) return _exception;
    if (_status == TaskStatus::Canceled)
        return _exception ? _exception : std::make_exception_ptr(OperationCanceledException());
    return nullptr;
}

void PromiseBase::BeginWait(WaitId id) noexcept {
    _wait = id;
    _wake = Wake::Normal;
    _wakeError = nullptr;
}

void PromiseBase::EndWait(Wake wake, std::exception_ptr error) noexcept {
    _wait = {};
    _wake = wake;
    _wakeError = std::move(error);
}

void PromiseBase::FinishWait() {
    // Reset as it is read, so one wait's outcome cannot leak into the next.
    const Wake wake = std::exchange(_wake, Wake::Normal);
    if (wake == Wake::Canceled) throw OperationCanceledException();
    if (wake == Wake::Failed) std::rethrow_exception(std::exchange(_wakeError, nullptr));
}

void PromiseBase::ReportIfUnobserved() noexcept {
    if (_status != TaskStatus::Faulted || _observed) return;
    _observed = true;
    if (!Scheduler::Resetting()) Tasks::ReportUnobservedFailure(_exception);
}

void PromiseBase::Release(PromiseBase* promise) noexcept {
    if (promise->_done) {
        promise->ReportIfUnobserved();
        promise->_self.destroy();
    } else {
        promise->_held = false;
    }
}

std::coroutine_handle<> PromiseBase::ResumeTarget(PromiseBase* awaiter) noexcept {
    return awaiter->BindingAlive() ? awaiter->_self : CancelChain(awaiter);
}

// If A awaits B and B awaits C, cancelling C while B's owner is gone marks C and B cancelled and
// returns A's handle, provided A's binding is alive.
std::coroutine_handle<> PromiseBase::CancelChain(PromiseBase* promise) noexcept {
    for (PromiseBase* p = promise;;) {
        p->_status = TaskStatus::Canceled;
        p->_done = true;
        if (p->_wait.IsSet()) Scheduler::Drop(std::exchange(p->_wait, WaitId{}));
        // Read before the destroy below, which may free p and this field with it.
        PromiseBase* awaiter = std::exchange(p->_continuation, nullptr);
        // A frame its awaiter still holds is freed by that awaiter's await_resume or destruction.
        if (!p->_held) p->_self.destroy();
        if (!awaiter) return std::noop_coroutine();
        if (awaiter->BindingAlive()) return awaiter->_self;
        p = awaiter;
    }
}

void PromiseBase::DropChain(PromiseBase* promise) noexcept {
    PromiseBase* root = promise;
    for (PromiseBase* p = promise; p; p = p->_continuation) {
        p->_status = TaskStatus::Canceled;
        // Set on the whole chain before the root is destroyed: each destructor releases its child,
        // and Release would merely detach one that is not done.
        p->_done = true;
        root = p;
    }
    if (promise->_wait.IsSet()) Scheduler::Drop(std::exchange(promise->_wait, WaitId{}));
    // Freeing the root frees every frame below it; a root held by a Task object goes with it.
    if (!root->_held) root->_self.destroy();
}

std::coroutine_handle<> FinalAwaiter::OnFinalSuspend(PromiseBase& p) noexcept {
    // Must precede the resume: the awaiter releases this frame after reading the result, and
    // Release destroys it only when done.
    p._done = true;
    if (PromiseBase* awaiter = std::exchange(p._continuation, nullptr)) return PromiseBase::ResumeTarget(awaiter);
    if (!p._held) {
        p.ReportIfUnobserved();
        p._self.destroy();
    }
    return std::noop_coroutine();
}

}  // namespace Engine::Detail
