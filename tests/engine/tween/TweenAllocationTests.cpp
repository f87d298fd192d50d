#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenTest.h"

// Counts heap allocations while a test asks for it; the rest of the binary is unaffected.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

namespace {
void* CountedAllocate(std::size_t size) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedAllocateOrThrow(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocateOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace Engine;

namespace {

class TweenAllocationTest : public TweenTestSupport::TweenTest {
protected:
    // One round of the tweens a running game keeps starting: moves, a bob, a shake, a sequence.
    void Round() {
        Transform* t = transform();
        Tweens::LocalMove(t, {1, 2, 3}, Frames(6)).SetEase(Ease::OutBack);
        Tweens::LocalMoveY(t, 1.0f, Frames(4)).SetLoops(2, LoopType::Yoyo).OnComplete([this] { ++done; });
        Tweens::LocalScale(t, {2, 2, 2}, Frames(5)).SetDelay(Frames(2));
        Tweens::LocalRotateEuler(t, {0, 360, 0}, Frames(8));
        Tweens::ShakePosition(t, Frames(6), {1, 1, 1});
        Tweens::CreateSequence(t)
            .Append(Tweens::LocalRotate(t, Quaternion::Euler(0, 90, 0), Frames(3)))
            .AppendInterval(Frames(2))
            .Append(Tweens::LocalMove(t, Vector3::zero(), Frames(3)))
            .SetLoops(2, LoopType::Restart);
        Step(20);
    }
    int done = 0;
};

TEST_F(TweenAllocationTest, AWarmRunAllocatesNothing) {
    Round();  // warms the pool
    ASSERT_EQ(Tweens::ActiveCount(), 0);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 3; ++i) Round();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
