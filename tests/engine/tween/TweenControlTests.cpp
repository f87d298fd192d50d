/*
 * Exercises the calls that steer a running tween: complete, kill, pause, play and goto, through a
 * handle or by target. The tests start linear tweens on a Probe with FloatTo, step a known number
 * of frames, then compare the value, the write count and the completion count. Lengths are given
 * in frames of 1/60 second, so the expected values follow from simple fractions. Dead or empty
 * handles, bad arguments and a throwing setter are covered at the end.
 */
#include <gtest/gtest.h>

#include "TweenTest.h"

using namespace Engine;
using TweenTestSupport::Probe;

namespace {

class TweenControlTest : public TweenTestSupport::TweenTest {};

TEST_F(TweenControlTest, CompleteJumpsToTheEndAndRunsOnCompleteBeforeReturning) {
    struct Case {
        const char* name;
        int delayFrames;
        int stepsFirst;
    };
    const Case cases[] = {{"not stepped yet", 0, 0}, {"in its delay", 20, 5}, {"under way", 0, 5}};
    for (const Case& c : cases) {
        Probe p;
        p.value = 3.0f;
        Tween t = FloatTo(p, 10.0f, Frames(10)).SetDelay(Frames(c.delayFrames)).SetLoops(2, LoopType::Incremental);
        Step(c.stepsFirst);
        t.Complete();
        EXPECT_EQ(p.completions, 1) << c.name;
        EXPECT_FLOAT_EQ(p.value, 17.0f) << c.name;  // 3 + 2 * (10 - 3)
        EXPECT_FALSE(t.IsActive()) << c.name;
        // The tween is over here, so neither a second Complete nor 30 more frames may add a write
        // or a completion.
        const int writes = p.writes;
        t.Complete();
        Step(30);
        EXPECT_EQ(p.writes, writes) << c.name;
        EXPECT_EQ(p.completions, 1) << c.name;
    }
}

TEST_F(TweenControlTest, CompleteWorksOnATweenMadeInsideAnotherTweensOnComplete) {
    Probe p;
    Tween fall;
    // This OnComplete replaces the one FloatTo set, so it has to raise the count itself. If both
    // ran, the count after the rise would be 2.
    Tween rise = FloatTo(p, 1.0f, Frames(30)).OnComplete([&] {
        ++p.completions;
        fall = FloatTo(p, 0.0f, Frames(30));
    });
    Step(10);
    rise.Complete();
    EXPECT_EQ(p.completions, 1);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    ASSERT_TRUE(fall.IsActive());
    // The fall has not been stepped yet and keeps FloatTo's own OnComplete, which brings the count
    // to 2.
    fall.Complete();
    EXPECT_EQ(p.completions, 2);
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    EXPECT_FALSE(fall.IsActive());

    // The same chain when the rise ends by itself during the tween phase.
    Probe q;
    Tween fall2;
    FloatTo(q, 1.0f, Frames(2)).OnComplete([&] { fall2 = FloatTo(q, 0.0f, Frames(30)); });
    Step(2);
    ASSERT_TRUE(fall2.IsActive());
    fall2.Complete();
    EXPECT_FLOAT_EQ(q.value, 0.0f);
}

TEST_F(TweenControlTest, CompleteDoesNothingToAnEndlessTween) {
    Probe p;
    Tween t = FloatTo(p, 1.0f, Frames(10)).SetLoops(-1);
    Step(3);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    // Three of ten frames from 0 to 1 give 0.3, and the Complete call must not have moved it.
    EXPECT_NEAR(p.value, 0.3f, 1e-4f);
    EXPECT_EQ(p.completions, 0);
    t.Kill(true);  // an endless tween cannot be completed, only stopped
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(p.completions, 0);
}

TEST_F(TweenControlTest, KillLeavesTheValueAndSkipsOnCompleteUnlessAskedToComplete) {
    Probe killed, completed;
    Tween a = FloatTo(killed, 10.0f, Frames(10));
    Tween b = FloatTo(completed, 10.0f, Frames(10));
    Step(4);
    a.Kill();
    b.Kill(true);
    // Long enough for either tween to have ended had it survived; the killed one stays at 4 of 10
    // frames, which is the value 4.
    Step(20);
    EXPECT_NEAR(killed.value, 4.0f, 1e-4f);
    EXPECT_EQ(killed.writes, 4);
    EXPECT_EQ(killed.completions, 0);
    EXPECT_FLOAT_EQ(completed.value, 10.0f);
    EXPECT_EQ(completed.completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* other = GameObject::Create("other");
    Probe mine1, mine2, theirs;
    FloatTo(mine1, 1.0f, Frames(10));
    // A delay of 1 second is 60 frames, so this tween is still waiting when it is killed. It
    // counts in the 2 that Kill returns although it never wrote.
    FloatTo(mine2, 1.0f, Frames(10)).SetDelay(1.0f);
    FloatTo(theirs, 1.0f, Frames(10), other);
    Step(5);
    EXPECT_EQ(Tweens::Kill(holder), 2);
    EXPECT_EQ(Tweens::Kill(holder), 0);
    // Brings the other object's tween to 15 frames, past its 10, while the killed one stays at 5 /
    // 10 = 0.5.
    Step(10);
    EXPECT_NEAR(mine1.value, 0.5f, 1e-4f);
    EXPECT_EQ(mine2.writes, 0);
    EXPECT_FLOAT_EQ(theirs.value, 1.0f);
    EXPECT_EQ(theirs.completions, 1);
    EXPECT_EQ(mine1.completions + mine2.completions, 0);

    // With complete = true each stopped tween ends and reports.
    Probe done;
    FloatTo(done, 2.0f, Frames(10), other);
    EXPECT_EQ(Tweens::Kill(other, true), 1);
    EXPECT_FLOAT_EQ(done.value, 2.0f);
    EXPECT_EQ(done.completions, 1);
}

TEST_F(TweenControlTest, PauseHoldsAndPlayResumesFromTheSamePoint) {
    Probe p;
    Tween t = FloatTo(p, 8.0f, Frames(8));
    // The tween moves by 1 per frame, so the value also tells how many frames have counted.
    Step(2);
    t.Pause();
    EXPECT_TRUE(t.IsPaused());
    Step(10);
    EXPECT_NEAR(p.value, 2.0f, 1e-4f);
    t.Play();
    EXPECT_FALSE(t.IsPaused());
    Step(2);
    EXPECT_NEAR(p.value, 4.0f, 1e-4f);
    // 2 + 2 + 3 = 7 of 8 frames have counted and the 10 paused ones have not, so exactly one more
    // step ends the tween.
    Step(3);
    EXPECT_TRUE(t.IsActive());
    Step(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(p.completions, 1);
}

TEST_F(TweenControlTest, GotoJumpsWithinTheTweenAndPlaysOnlyWhenAsked) {
    Probe p;
    p.value = 2.0f;
    Tween t = FloatTo(p, 12.0f, 1.0f).SetDelay(5.0f).SetLoops(2, LoopType::Yoyo);
    t.Goto(0.25f);  // the delay is skipped, and the start is taken now
    EXPECT_NEAR(p.value, 4.5f, 1e-4f);
    EXPECT_TRUE(t.IsPaused());
    // Goto without its second argument leaves the tween paused, so these frames change nothing.
    Step(5);
    EXPECT_NEAR(p.value, 4.5f, 1e-4f);
    t.Goto(1.5f, true);  // halfway back on the second leg
    EXPECT_NEAR(p.value, 7.0f, 1e-4f);
    // Six frames are 0.1 second, which puts the tween at 1.6: the way back is 0.6 done and the
    // value is 12 - 0.6 * 10 = 6.
    Step(6);
    EXPECT_NEAR(p.value, 6.0f, 1e-3f);
    t.Goto(0.5f, true);  // back in time as well
    EXPECT_NEAR(p.value, 7.0f, 1e-4f);
    t.Goto(3.0f);  // past the end: completes
    // Two yoyo legs finish where the first began, at 2 and not at 12.
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    EXPECT_EQ(p.completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, HandlesOfDeadTweensDoNothingEvenAfterTheirSlotIsReused) {
    Probe first, second;
    Tween dead = FloatTo(first, 1.0f, Frames(2));
    Step(2);
    ASSERT_FALSE(dead.IsActive());
    Step();
    Tween live = FloatTo(second, 1.0f, Frames(10));
    dead.Pause();
    // Were these calls to reach the live tween, the 1 second delay would hold it at 0 through the
    // steps below, and the replaced callback would leave its completion count at 0.
    dead.SetLoops(5).SetDelay(1.0f).SetEase(Ease::InQuad).OnComplete([&] { first.completions += 100; });
    dead.Goto(0.5f);
    dead.Complete();
    dead.Kill();
    // A default-made handle refers to no tween and must accept the same calls.
    Tween().Complete();
    Tween().Kill(true);
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_TRUE(live.IsActive());
    EXPECT_FALSE(live.IsPaused());
    EXPECT_EQ(second.writes, 0);
    Step(5);
    EXPECT_NEAR(second.value, 0.5f, 1e-4f);
    Step(5);
    EXPECT_EQ(second.completions, 1);
    EXPECT_EQ(first.completions, 1);
    EXPECT_FLOAT_EQ(first.value, 1.0f);
}

TEST_F(TweenControlTest, BadArgumentsLogAnErrorAndGiveAnEmptyHandle) {
    Probe p;
    auto get = [&] { return p.value; };
    auto set = [&](float v) { p.value = v; };
    EXPECT_FALSE(Tweens::ToFloat(nullptr, get, set, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::ToFloat(holder, nullptr, set, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::LocalMove(nullptr, Vector3::one(), 1.0f).IsActive());
    EXPECT_FALSE(Tweens::ShakePosition(nullptr, 1.0f, Vector3::one()).IsActive());
    // One each from ToFloat, LocalMove and ShakePosition; the call with a null getter has a valid
    // target and logs the other message.
    EXPECT_EQ(log.Count("Tweens: the target object is null or destroyed"), 3);
    EXPECT_EQ(log.Count("Tweens: a getter and a setter are required"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, AThrowingSetterIsLoggedAndStopsOnlyItsTween) {
    Probe p;
    int calls = 0;
    Tweens::ToFloat(holder, [] { return 0.0f; }, [&](float) {
        // Counted before the throw, so a result of 1 shows that the setter was not tried again on
        // the three later frames.
        ++calls;
        throw std::runtime_error("setter broke");
    }, 1.0f, 1.0f);
    FloatTo(p, 1.0f, Frames(4));
    Step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("setter broke"));
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    // The throwing tween was to last 60 frames, so after 4 it can be gone only because the
    // exception stopped it.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
