/*
 * Passes a single slot from holder to waiter without marking it free in between. Enqueue stores
 * scheduler wait ids in arrival order, and Release offers the slot to them one by one until
 * Scheduler::Grant accepts.
 */
#include "engine/task/Semaphore.h"

#include "engine/core/Log.h"
#include "engine/task/Scheduler.h"

namespace Engine {

Semaphore::Semaphore() { _queue.reserve(8); }

Semaphore::~Semaphore() {
    for (std::size_t i = _head; i < _queue.size(); ++i) Detail::Scheduler::Abandon(_queue[i]);
    Detail::Scheduler::Abandon(_granted);
}

bool Semaphore::TryTake() noexcept {
    if (_taken) return false;
    _taken = true;
    return true;
}

void Semaphore::Enqueue(Detail::PromiseBase& promise) {
    // Make room first: once the wait is registered nothing may throw.
    if (_queue.size() == _queue.capacity()) {
        if (_head > 0) {
            // Reuse the consumed front before growing, so a busy queue settles at a fixed capacity.
            _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        } else {
            _queue.reserve(_queue.capacity() * 2);
        }
    }
    Detail::WaitRequest request;
    request.kind = Detail::WaitKind::Semaphore;
    request.semaphore = this;
    _queue.push_back(Detail::Scheduler::Add(promise, request));
}

void Semaphore::Release() {
    if (!_taken) {
        Debug::LogError("Semaphore released while its slot was free");
        return;
    }
    _granted = {};
    while (_head < _queue.size()) {
        const Detail::WaitId next = _queue[_head++];
        // Grant refuses waiters that are gone: if A was dropped and B still waits, A is skipped
        // and B gets the slot.
        if (Detail::Scheduler::Grant(next)) {
            _granted = next;
            break;
        }
    }
    if (_head == _queue.size()) {
        _queue.clear();
        _head = 0;
    }
    // After a handover _taken stays true, so TryTake fails for newcomers until the new holder
    // releases.
    if (!_granted.IsSet()) _taken = false;
}

}  // namespace Engine
