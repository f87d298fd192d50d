/*
 * Pins down in which frame a tween takes its steps and what value it has there. A tween first
 * steps in the frame after the one that made it, so N frames of length end in frame made + N, with
 * delay and loops counted in the same span. The tests run frames one at a time or in blocks and
 * compare with values worked out by hand. They also cover loop kinds, the order of writes between
 * tweens, time scale and an inactive target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TweenTest.h"

using namespace Engine;
using TweenTestSupport::Probe;

namespace {

class TweenTimingTest : public TweenTestSupport::TweenTest {};

// Frame in which the tween's OnComplete ran.
std::int64_t RunToCompletion(Tween tween, int maxFrames) {
    // A frame count is not negative, so -1 means not completed yet. It is also what the caller
    // gets when maxFrames run out.
    std::int64_t completedIn = -1;
    // Replaces the callback set by FloatTo, so the probe's completion count stays at 0 for tweens
    // run this way.
    tween.OnComplete([&completedIn] { completedIn = Time::frameCount(); });
    for (int i = 0; i < maxFrames && completedIn < 0; ++i) Application::RunFrame(TestSupport::kFrame);
    return completedIn;
}

TEST_F(TweenTimingTest, TweenOfNFramesMadeInFrameFEndsInFramePlusN) {
    // Some of these lengths have no exact float value in seconds, so a sum of frame times could
    // cross the end a frame early or late; the test allows neither.
    for (int n : {1, 2, 7, 30, 60, 61, 600}) {
        Probe p;
        const std::int64_t made = Time::frameCount();
        Tween t = FloatTo(p, 1.0f, Frames(n));
        // The 5 spare frames let a late end show up as a wrong frame number instead of -1.
        EXPECT_EQ(RunToCompletion(t, n + 5), made + n) << n << " frames";
        EXPECT_FLOAT_EQ(p.value, 1.0f);
    }
    // A delay and the legs together are one span counted the same way.
    Probe p;
    const std::int64_t made = Time::frameCount();
    // 20 frames of delay and 3 legs of 10 make 50.
    EXPECT_EQ(RunToCompletion(FloatTo(p, 1.0f, Frames(10)).SetDelay(Frames(20)).SetLoops(3), 100), made + 50);
}

TEST_F(TweenTimingTest, NonPositiveDurationEndsAtTheFirstStep) {
    for (float d : {0.0f, -1.0f}) {
        Probe p;
        Tween t = FloatTo(p, 4.0f, d);
        // Making the tween writes nothing, even when it has no length; the one write comes with
        // the first step.
        EXPECT_EQ(p.writes, 0);
        const std::int64_t made = Time::frameCount();
        EXPECT_EQ(RunToCompletion(t, 3), made + 1);
        EXPECT_FLOAT_EQ(p.value, 4.0f);
        EXPECT_EQ(p.writes, 1);
    }
}

// A component that starts a tween in its Update or its LateUpdate, either side of the tween phase.
struct Starter : Component {
    bool late = false;
    Probe* probe = nullptr;
    std::int64_t madeIn = -1, completedIn = -1;
    void Update() override {
        if (!late) Make();
    }
    void LateUpdate() override {
        if (late) Make();
    }
    void Make() {
        // Update and LateUpdate call this every frame, but the tween is made once.
        if (madeIn >= 0) return;
        madeIn = Time::frameCount();
        Tweens::ToFloat(
            this, [this] { return probe->value; }, [this](float v) { probe->value = v; }, 1.0f, 5.0f / 60.0f)
            .OnComplete([this] { completedIn = Time::frameCount(); });
    }
};

TEST_F(TweenTimingTest, FirstStepIsTheFrameAfterCreationWhateverThePhase) {
    for (bool late : {false, true}) {
        Probe p;
        auto* s = holder->AddComponent<Starter>();
        s->late = late;
        // Must be set before the first step, because the tween's getter and setter go through this
        // pointer.
        s->probe = &p;
        Step(8);
        ASSERT_GE(s->madeIn, 0);
        // If the first step could fall in the frame of creation, the tween made in Update, ahead
        // of the tween phase, would end one frame sooner than the one made in LateUpdate.
        EXPECT_EQ(s->completedIn, s->madeIn + 5) << (late ? "LateUpdate" : "Update");
        // The second round adds a new Starter to the same holder, so the old one has to go first.
        Destroy(s);
        Step();
    }
}

TEST_F(TweenTimingTest, DelayComesBeforeTheFirstLegOnlyAndTheStartIsTakenAfterIt) {
    Probe p;
    p.value = 1.0f;
    FloatTo(p, 3.0f, Frames(10)).SetDelay(Frames(20)).SetLoops(2, LoopType::Restart);
    Step(19);
    EXPECT_EQ(p.writes, 0);
    p.value = 2.0f;  // moved during the delay: this is the start
    Step(1);         // delay over; the first leg is at 0
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    Step(5);
    EXPECT_NEAR(p.value, 2.5f, 1e-4f);
    Step(5);  // second leg starts at once
    // On the frame where the legs meet, the value is the start of the second leg, 2, and not the
    // end of the first, 3.
    EXPECT_NEAR(p.value, 2.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(p.value, 2.5f, 1e-4f);
    Step(5);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    EXPECT_EQ(p.completions, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    Ease ease;
    std::vector<float> expected;  // after frames 1..12 of a 3-leg tween 0 -> 1 with 4-frame legs
};

TEST_F(TweenTimingTest, LoopKinds) {
    // OutQuad is 1 - (1 - t)^2; at 1/4 that is 1 - 0.5625 = 0.4375.
    const float q1 = 0.4375f, q2 = 0.75f, q3 = 0.9375f;  // OutQuad at 1/4, 2/4, 3/4
    // Restart shows 0 where two legs meet, while yoyo shows the end value 1. The eased yoyo runs
    // its curve backwards on the return, giving q3, q2, q1; easing the return afresh would give 1
    // - q1 = 0.5625 first. Incremental adds 1 per leg and ends at 3.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, Ease::Linear, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f, .5f, .75f, 1}},
        {"yoyo", LoopType::Yoyo, Ease::Linear, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1}},
        {"yoyo eased", LoopType::Yoyo, Ease::OutQuad, {q1, q2, q3, 1, q3, q2, q1, 0, q1, q2, q3, 1}},
        {"incremental", LoopType::Incremental, Ease::Linear,
         {.25f, .5f, .75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3}},
    };
    for (const LoopCase& c : cases) {
        Probe p;
        Tween t = FloatTo(p, 1.0f, Frames(4)).SetEase(c.ease).SetLoops(3, c.type);
        for (std::size_t f = 0; f < c.expected.size(); ++f) {
            Step();
            EXPECT_NEAR(p.value, c.expected[f], 1e-4f) << c.name << " after frame " << f + 1;
        }
        EXPECT_FALSE(t.IsActive()) << c.name;
        EXPECT_EQ(p.completions, 1) << c.name;

        // Completing at once lands on the same final value.
        Probe q;
        // No frame runs between making and completing, so the final value has to come from the
        // loop kind and count alone.
        FloatTo(q, 1.0f, Frames(4)).SetEase(c.ease).SetLoops(3, c.type).Complete();
        EXPECT_FLOAT_EQ(q.value, c.expected.back()) << c.name;
    }
}

TEST_F(TweenTimingTest, YoyoOfAnEvenCountEndsAtTheStartingAlpha) {
    Color color{0.2f, 0.4f, 0.6f, 0.8f};
    Tween t = Tweens::ToAlpha(holder, [&] { return color; }, [&](Color c) { color = c; }, 0.0f, 0.05f)
                  .SetLoops(10, LoopType::Yoyo);
    // 0.05 second is 3 frames, so this is the end of the first leg; the other 9 legs take 27.
    Step(3);
    EXPECT_NEAR(color.a, 0.0f, 1e-6f);
    Step(27);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(color.a, 0.8f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
}

TEST_F(TweenTimingTest, EndlessLoopsKeepGoing) {
    Probe p;
    Tween t = FloatTo(p, 1.0f, Frames(4)).SetLoops(-1, LoopType::Yoyo);
    // 404 frames finish legs 0 to 100. Leg 101 is odd and so runs from 1 to 0; two of its four
    // frames give 0.5.
    Step(4 * 101 + 2);  // halfway back on leg 101
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(p.value, 0.5f, 1e-3f);
    EXPECT_EQ(p.completions, 0);
}

TEST_F(TweenTimingTest, LaterCreatedTweenWritesLast) {
    Probe p;
    FloatTo(p, 10.0f, Frames(10));
    FloatTo(p, -10.0f, Frames(20));
    Step(5);
    // Both run; the second took the first one's first write (1) as its start.
    EXPECT_EQ(p.writes, 10);
    // This is -1.75. Had the first tween written last, the value would be 5.
    EXPECT_NEAR(p.value, 1.0f - 11.0f * 0.25f, 1e-4f);
    Step(5);
    EXPECT_NEAR(p.value, 1.0f - 11.0f * 0.5f, 1e-4f);  // the first ended this frame, before the second wrote
    Step(10);
    EXPECT_FLOAT_EQ(p.value, -10.0f);
}

TEST_F(TweenTimingTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    Probe scaled, unscaled;
    Tween s = FloatTo(scaled, 1.0f, Frames(10));
    FloatTo(unscaled, 1.0f, Frames(10)).SetUnscaledTime();
    Step(2);
    Time::SetTimeScale(0.0f);
    // Scaled time stands still at 2 of 10 frames, while the unscaled tween passes its end.
    Step(20);
    EXPECT_NEAR(scaled.value, 0.2f, 1e-4f);
    EXPECT_TRUE(s.IsActive());
    EXPECT_FLOAT_EQ(unscaled.value, 1.0f);
    EXPECT_EQ(unscaled.completions, 1);

    Time::SetTimeScale(0.5f);
    // Four frames at half speed count as two, which moves the value from 0.2 to 0.4; the six full
    // frames below complete the ten.
    Step(4);
    EXPECT_NEAR(scaled.value, 0.4f, 1e-4f);
    Time::SetTimeScale(1.0f);
    Step(6);
    EXPECT_FLOAT_EQ(scaled.value, 1.0f);
    EXPECT_EQ(scaled.completions, 1);
}

TEST_F(TweenTimingTest, RunsWhileItsTargetIsInactive) {
    Probe p;
    // Deactivating the target neither pauses nor stops the tween, unlike destroying it.
    holder->SetActive(false);
    FloatTo(p, 1.0f, Frames(3));
    Step(3);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    EXPECT_EQ(p.completions, 1);
}

}  // namespace
