/*
 * Checks that starting and finishing tweens stops touching the heap once a first round has run.
 * The fixture's round starts a mix of tweens and steps until they end. The test measures three
 * more rounds against the allocation count taken after the warm-up.
 */
#include <gtest/gtest.h>


#include "AllocationCounter.h"
#include "TweenTest.h"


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
        // The sequence lasts longest, (3 + 2 + 3) * 2 = 16 frames, so 20 steps end every tween.
        Step(20);
    }
    int done = 0;
};

TEST_F(TweenAllocationTest, AWarmRunAllocatesNothing) {
    Round();  // warms the pool
    ASSERT_EQ(Tweens::ActiveCount(), 0);
    const auto before = TestSupport::AllocationCount();
    for (int i = 0; i < 3; ++i) Round();
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    // One completion per round, the warm-up included.
    EXPECT_EQ(done, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
