/*
 * Runs short coroutines that compete for a Semaphore and compares the order and frame of each step
 * with an exact list. A free slot is taken inside the call itself, while a released slot is handed
 * to the first waiter, which resumes one frame later. The other tests end a holder or waiter
 * early, by failure or destruction, and check that the queue still moves on.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

std::string At(const std::string& what) { return what + " " + std::to_string(Time::frameCount()); }

// The name is taken by value because the coroutine outlives the argument. The semaphore and the
// event list are references, so both must outlive the task. With holdFrames at 0 the step starts
// and ends in the same frame.
Task<> QueuedStep(Semaphore& semaphore, std::string name, int holdFrames, std::vector<std::string>& events) {
    co_await semaphore.WaitAsync();
    events.push_back(At(name + " start"));
    for (int i = 0; i < holdFrames; ++i) co_await NextFrame();
    events.push_back(At(name + " end"));
    semaphore.Release();
}

class SemaphoreTest : public EngineTest {};

TEST_F(SemaphoreTest, FreeSlotIsGrantedInsideTheCallAndWaitersGoInOrder) {
    Semaphore semaphore;
    std::vector<std::string> events;
    Task<> a = QueuedStep(semaphore, "a", 1, events);
    EXPECT_EQ(events, std::vector<std::string>{"a start 0"}) << "an idle queue starts the step inside the call";
    Task<> b = QueuedStep(semaphore, "b", 1, events);
    Task<> c = QueuedStep(semaphore, "c", 1, events);
    EXPECT_EQ(events.size(), 1u);
    Step();
    // a released in frame 1's task phase; b holds the slot but resumes only next frame.
    Task<> late = QueuedStep(semaphore, "late", 0, events);
    EXPECT_EQ(events.back(), "a end 1") << "a newcomer does not overtake the waiter it was handed to";
    // Each hold lasts one frame and each handover another: a ends in 1, b runs from 2 to 3, c from
    // 4 to 5, and late does both in 6.
    Step(10);
    const std::vector<std::string> expected = {"a start 0", "a end 1",    "b start 2",   "b end 3",
                                               "c start 4", "c end 5",    "late start 6", "late end 6"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(semaphore.IsFree());
}

// The wait stays outside the try block, because a wait that throws never got the slot and must not
// release it. Rethrowing keeps the task failed for whoever asks for its result.
Task<> FailingStep(Semaphore& semaphore, std::vector<std::string>& events) {
    co_await semaphore.WaitAsync();
    try {
        events.push_back(At("failing start"));
        co_await NextFrame();
        throw std::runtime_error("step failed");
    } catch (...) {
        semaphore.Release();
        throw;
    }
}

TEST_F(SemaphoreTest, FailingStepThatReleasesInItsCatchFreesTheSlot) {
    Semaphore semaphore;
    std::vector<std::string> events;
    Task<> failing = FailingStep(semaphore, events);
    Task<> next = QueuedStep(semaphore, "next", 0, events);
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"failing start 0", "next start 2", "next end 2"}));
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_TRUE(semaphore.IsFree());
}

class QueuedWorker : public Component {
public:
    Task<> Work(Semaphore& semaphore, std::vector<std::string>& events) {
        co_await semaphore.WaitAsync();
        events.push_back(At("worker"));
        semaphore.Release();
    }
};

TEST_F(SemaphoreTest, WaiterWhoseOwnerIsDestroyedPassesTheSlotOn) {
    // Holding one frame, the first step hands the slot to the worker just before the worker dies;
    // holding two, the worker dies while still queued.
    for (const int holdFrames : {1, 2}) {
        Application::ResetForTests();
        Semaphore semaphore;
        std::vector<std::string> events;
        auto* worker = GameObject::Create("worker")->AddComponent<QueuedWorker>();
        Task<> first = QueuedStep(semaphore, "first", holdFrames, events);
        worker->Work(semaphore, events).Forget();
        Task<> last = QueuedStep(semaphore, "last", 0, events);
        Destroy(worker->gameObject());
        Step(5);
        // With one frame held, the slot passes to the worker in frame 1 and from there to last,
        // which resumes in 3. With two, first ends in frame 2 and last is directly next, so it
        // also starts in 3. The worker never records an event.
        const std::vector<std::string> expected = {"first start 0", "first end " + std::to_string(holdFrames),
                                                   "last start 3", "last end 3"};
        EXPECT_EQ(events, expected) << holdFrames;
        EXPECT_TRUE(semaphore.IsFree());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// Takes the slot and never releases it, so a second call on the same semaphore has to queue.
Task<> AwaitSemaphore(Semaphore& semaphore, bool& canceled) {
    try {
        co_await semaphore.WaitAsync();
    } catch (const OperationCanceledException&) {
        canceled = true;
    }
}

TEST_F(SemaphoreTest, MisuseIsReportedNotUndefined) {
    Semaphore free;
    free.Release();
    EXPECT_EQ(log.Count("Semaphore released while its slot was free"), 1);

    bool canceled = false;
    Task<> waiter;
    {
        Semaphore doomed;
        // The holder gets the free slot without waiting, so only the queued waiter can set the
        // shared flag.
        Task<> holder = AwaitSemaphore(doomed, canceled);
        waiter = AwaitSemaphore(doomed, canceled);
    }
    Step();
    EXPECT_TRUE(canceled) << "a waiter of a destroyed semaphore ends with a cancellation";
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

}  // namespace
