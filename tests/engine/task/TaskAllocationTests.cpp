/*
 * Repeats a mix of waits, child tasks, semaphore handovers and restarted routines until the engine
 * has warmed up, then counts heap allocations over a second run of the same length. The first run
 * may allocate; the second must not.
 */
#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

Task<int> Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return frames;
}

// Goes through the different waits in turn and leaves the loop only when a cancelled token makes
// one of them throw.
Task<> Cycle(Semaphore& semaphore, CancellationToken token, int& cycles) {
    for (;;) {
        co_await NextFrame(token);
        (void)co_await Child(0);
        (void)co_await Child(1);
        co_await WaitSeconds(2.0 / 60.0, token);
        co_await WaitUntil([] { return Time::frameCount() % 3 == 0; }, token);
        co_await semaphore.WaitAsync();
        // This wait takes no token, so cancelling the source cannot end the loop between taking
        // the slot and releasing it.
        co_await NextFrame();
        semaphore.Release();
        co_await WhenAll(Child(1), Child(2));
        ++cycles;
    }
}

class Restarter : public Component {
public:
    void Update() override {
        // A new routine starts only once the previous one has finished, so restarts counts
        // completed rounds plus the current one.
        if (!_routine.IsRunning()) {
            _routine = Routines::Start(*this, &Restarter::Short, this);
            ++restarts;
        }
    }
    Task<> Short() {
        co_await NextFrame();
        (void)co_await Child(1);
    }
    int restarts = 0;

private:
    RoutineHandle _routine;
};

class TaskAllocationTest : public EngineTest {};

TEST_F(TaskAllocationTest, WarmRunOfRepeatedTasksDoesNotAllocate) {
    Semaphore semaphore;
    CancellationSource source;
    int cycles = 0;
    Cycle(semaphore, source.Token(), cycles).Forget();
    Cycle(semaphore, source.Token(), cycles).Forget();
    auto* restarter = GameObject::Create("r")->AddComponent<Restarter>();
    Step(300);
    const int cyclesWarm = cycles;
    const int restartsWarm = restarter->restarts;

    const auto before = TestSupport::AllocationCount();
    Step(300);
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    // Zero allocations would prove nothing if the tasks had stalled, so both counters must also
    // have moved by more than ten.
    EXPECT_GT(cycles, cyclesWarm + 10);
    EXPECT_GT(restarter->restarts, restartsWarm + 10);
    source.Cancel();
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
