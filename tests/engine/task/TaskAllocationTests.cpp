#include <cstdlib>
#include <new>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"

// Counts heap allocations made by this test binary while a window is open.
namespace {
bool g_counting = false;
std::size_t g_allocations = 0;

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace Engine;
using TestSupport::EngineTest;

namespace {

Task<int> Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return frames;
}

Task<> Cycle(Semaphore& semaphore, CancellationToken token, int& cycles) {
    for (;;) {
        co_await NextFrame(token);
        (void)co_await Child(0);
        (void)co_await Child(1);
        co_await WaitSeconds(2.0 / 60.0, token);
        co_await WaitUntil([] { return Time::frameCount() % 3 == 0; }, token);
        co_await semaphore.WaitAsync();
        co_await NextFrame();
        semaphore.Release();
        co_await WhenAll(Child(1), Child(2));
        ++cycles;
    }
}

class Restarter : public Component {
public:
    void Update() override {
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

    g_allocations = 0;
    g_counting = true;
    Step(300);
    g_counting = false;

    EXPECT_EQ(g_allocations, 0u);
    EXPECT_GT(cycles, cyclesWarm + 10);
    EXPECT_GT(restarter->restarts, restartsWarm + 10);
    source.Cancel();
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
