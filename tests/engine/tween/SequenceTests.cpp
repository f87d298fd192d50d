/*
 * Checks how a Sequence places its members on one timeline and drives them: in turn, side by side,
 * at a fixed time, nested, looped and backwards. Tweens are made with FloatTo on a Probe, which
 * keeps the value and counts writes and completions, and are added before the first Step, because
 * a tween that has begun by itself is refused. Lengths are given in whole frames, so an expected
 * value follows from the frame number and the member's start and end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTest.h"

using namespace Engine;
using TweenTestSupport::Probe;

namespace {

class SequenceTest : public TweenTestSupport::TweenTest {};

TEST_F(SequenceTest, AppendedTweensRunInTurnEachStartingWhereThePreviousEnded) {
    Probe x;
    std::vector<std::string> order;
    Sequence s = Tweens::CreateSequence()
                     .Append(FloatTo(x, 1.0f, Frames(10)).OnComplete([&] { order.push_back("first"); }))
                     .Append(FloatTo(x, 5.0f, Frames(10)).OnComplete([&] { order.push_back("second"); }));
    s.OnComplete([&] { order.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), Frames(20));
    Step(5);
    // Frame 5 is halfway through the first tween, from 0 to 1. Frame 15 is halfway through the
    // second, from 1 to 5, hence 3; had it read its start when it was added, it would be at 2.5.
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);
    Step(10);
    EXPECT_NEAR(x.value, 3.0f, 1e-4f);  // the second took 1 as its start when it was reached
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Step(4);
    EXPECT_TRUE(s.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(x.value, 5.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "sequence"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, RestartLoopsRewindMembersToTheirFirstStartValues) {
    Probe x, y;
    x.value = 2.0f;
    Sequence s = Tweens::CreateSequence()
                     .Append(FloatTo(x, 4.0f, Frames(10)))
                     .Append(FloatTo(x, 10.0f, Frames(10)))
                     .Join(FloatTo(y, 1.0f, Frames(10)));
    s.SetLoops(3, LoopType::Restart);
    // The end of one leg is also the start of the next, and the value shown is that of the new
    // leg: x is back at 2, not at 10.
    Step(20);  // first leg done, second leg at its start
    EXPECT_NEAR(x.value, 2.0f, 1e-4f);
    EXPECT_NEAR(y.value, 0.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(x.value, 3.0f, 1e-4f);
    Step(10);
    // Frame 35 is 15 frames into the second leg: x is halfway from 4 to 10 and y halfway from 0 to
    // 1. Both tweens on x share one probe, so three legs give 6 completions.
    EXPECT_NEAR(x.value, 7.0f, 1e-4f);
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);
    Step(25);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(x.value, 10.0f);
    EXPECT_FLOAT_EQ(y.value, 1.0f);
    // A member reports each time the timeline carries it to its end: once per leg.
    EXPECT_EQ(x.completions, 6);
    EXPECT_EQ(y.completions, 3);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Probe x;
    Sequence s = Tweens::CreateSequence().Append(FloatTo(x, 1.0f, Frames(10))).AppendInterval(Frames(10));
    s.SetLoops(2, LoopType::Yoyo);
    Step(20);
    EXPECT_FLOAT_EQ(x.value, 1.0f);
    // The way back crosses the 10 frames of the interval first, so of these 15 frames only the
    // last 5 move x, from 1 down to 0.5.
    Step(15);  // 5 frames into the tween going back
    EXPECT_NEAR(x.value, 0.5f, 1e-4f);
    Step(5);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(x.value, 0.0f, 1e-5f);
}

TEST_F(SequenceTest, JoinIntervalCallbackAndInsertLayOutTheTimeline) {
    Probe a, b, c;
    std::vector<std::string> events;
    // Join starts b together with a at 0, and the longer b pushes the end to frame 20. The
    // interval therefore covers 20 to 30, with the second callback at 30. Insert puts c at 5 to 10
    // without moving the end.
    Sequence s = Tweens::CreateSequence()
                     .AppendCallback([&] { events.push_back("begin"); })
                     .Append(FloatTo(a, 1.0f, Frames(10)))
                     .Join(FloatTo(b, 1.0f, Frames(20)))
                     .AppendInterval(Frames(10))
                     .AppendCallback([&] { events.push_back("after interval"); })
                     .Insert(Frames(5), FloatTo(c, 1.0f, Frames(5)));
    s.OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), Frames(30));
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    Step(9);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    // Frames 5 to 10 inclusive make six writes.
    EXPECT_EQ(c.writes, 6);  // untouched before its place on the timeline (frame 5)
    Step(19);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    Step(1);
    // The callback sits at the very end of the timeline and must still fire, ahead of the
    // sequence's own OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "after interval", "done"}));
}

TEST_F(SequenceTest, ASequenceCanBeAMemberOfAnother) {
    Probe x, y;
    Sequence inner = Tweens::CreateSequence().Append(FloatTo(y, 1.0f, Frames(4))).Append(FloatTo(y, 0.0f, Frames(4)));
    // The inner sequence lasts 8 frames and follows x, so it fills frames 4 to 12. In frame 10 it
    // is 6 frames in, which is halfway from 1 back to 0.
    Sequence outer = Tweens::CreateSequence().Append(FloatTo(x, 1.0f, Frames(4))).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), Frames(12));
    Step(3);
    EXPECT_NEAR(x.value, 0.75f, 1e-4f);
    EXPECT_EQ(y.writes, 0);
    Step(7);
    EXPECT_NEAR(y.value, 0.5f, 1e-4f);  // halfway down the inner sequence's second tween
    Step(2);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FLOAT_EQ(y.value, 0.0f);
}

TEST_F(SequenceTest, KillCompleteAndDestroyedMembers) {
    GameObject* other = GameObject::Create("other");
    Probe mine, theirs, later;
    Sequence s = Tweens::CreateSequence()
                     .Append(FloatTo(mine, 1.0f, Frames(10)))
                     .Join(FloatTo(theirs, 1.0f, Frames(10), other))
                     .Append(FloatTo(later, 1.0f, Frames(10)));
    Step(5);
    // The object is freed at the end of the next frame, so its tween still moves in frame 6 and
    // stops at 0.6. It does not count as completed, and the timeline keeps its length.
    Destroy(other);
    Step(5);
    EXPECT_FLOAT_EQ(mine.value, 1.0f);
    EXPECT_NEAR(theirs.value, 0.6f, 1e-4f);  // stopped once its target was freed; the sequence goes on
    EXPECT_EQ(theirs.completions, 0);
    Step(3);
    // Three frames into the last tween: Kill leaves the value at 0.3, and neither jumps to the end
    // nor reports a completion.
    s.Kill();
    Step(10);
    EXPECT_NEAR(later.value, 0.3f, 1e-4f);
    EXPECT_EQ(later.completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // Complete runs everything to its end, members' OnComplete first.
    Probe p, q;
    std::vector<std::string> order;
    Sequence t = Tweens::CreateSequence().Append(FloatTo(p, 1.0f, 1.0f).OnComplete([&] { order.push_back("p"); }))
                     .Append(FloatTo(q, 2.0f, 1.0f).OnComplete([&] { order.push_back("q"); }));
    t.OnComplete([&] { order.push_back("t"); });
    Step(2);
    // Called while p is under way and q has not been reached, so q has to be started and finished
    // inside this call.
    t.Complete();
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    EXPECT_FLOAT_EQ(q.value, 2.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"p", "q", "t"}));
}

// Covers two refusals, both of which log a message and leave the sequence as it was. The first
// tween is already playing by itself; the second is new, but the sequence has started. The
// duration stays at 10 frames, and the refused tween keeps running on its own.
TEST_F(SequenceTest, MembersCanOnlyBeAddedBeforeTheSequenceStarts) {
    Probe x, y, z;
    Tween running = FloatTo(y, 1.0f, 1.0f);
    Step();
    Sequence s = Tweens::CreateSequence().Append(FloatTo(x, 1.0f, Frames(10)));
    s.Append(running);  // already playing on its own
    EXPECT_EQ(log.Count("Sequence: only a new, finite tween that is in no other sequence can be added"), 1);
    Step();
    s.Append(FloatTo(z, 2.0f, Frames(10)));
    EXPECT_EQ(log.Count("Sequence: tweens can only be added before the sequence starts and before it joins another"), 1);
    EXPECT_FLOAT_EQ(s.Duration(), Frames(10));
    Step(10);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(x.value, 1.0f);
    EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, KillByTargetReachesMembersAndSequenceTargets) {
    GameObject* owner = GameObject::Create("owner");
    Probe x, y;
    // The sequence names owner as its target while its members name holder, so the two can be
    // killed separately. Without its members the sequence still runs on, as an empty timeline,
    // until owner is named.
    Sequence s = Tweens::CreateSequence(owner).Append(FloatTo(x, 1.0f, Frames(10))).Join(FloatTo(y, 1.0f, Frames(10)));
    Step(2);
    EXPECT_EQ(Tweens::Kill(holder), 2);  // both members name the holder
    Step(2);
    EXPECT_NEAR(x.value, 0.2f, 1e-4f);
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
