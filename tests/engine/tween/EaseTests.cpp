/*
 * Checks the easing functions as plain maths and then their use by tweens. The two table tests
 * call EaseValue and the name lookups directly and need no engine, while the EaseTest cases run
 * tweens of 4 frames, so that one step is a quarter of the way and the expected value can be read
 * from the curve. They also cover the default ease, which stands in for Unset, and an
 * AnimationCurve used in place of an ease.
 */
#include <gtest/gtest.h>

#include "TweenTest.h"
#include "engine/tween/Ease.h"

using namespace Engine;
using TweenTestSupport::Probe;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public TweenTestSupport::TweenTest {};

TEST(EaseTable, KnownValuesAtStartMiddleAndEnd) {
    // The families check each other. An Out value is 1 minus the In value at 1 - t: InBounce gives
    // 0.234375 and OutBounce 0.765625 at the middle. An InOut value at 0.25 is half the In value
    // at 0.5, as with InQuad 0.25 and InOutQuad 0.125; InOutBack does not follow this. Back and
    // Elastic leave the range 0 to 1 on purpose.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},           {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTable, EveryEaseRunsFromZeroToOneAndRoundTripsItsName) {
    // Relies on the enum values running without gaps from 1 to EaseCount - 1, so an ease added
    // within that range is tested without a change here.
    for (int i = 1; i < EaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // The tolerance is tight enough to catch an exponential that does not treat its ends
        // specially: 2 to the power -10 is about 0.00098, not 0.
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
        ASSERT_FALSE(EaseName(ease).empty()) << i;
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
    EXPECT_EQ(EaseFromName("Unset"), Ease::Unset);
    // Names are matched by exact case, and an unknown or empty name gives no value instead of
    // falling back to Unset.
    EXPECT_FALSE(EaseFromName("outquad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

TEST_F(EaseTest, UnsetUsesTheDefaultEaseAsItIsWhenTheTweenIsMade) {
    EXPECT_EQ(TweenSettings::DefaultEase(), Ease::OutQuad);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), 0.75f);

    Probe byDefault, afterChange;
    Tweens::ToFloat(holder, [&] { return byDefault.value; }, [&](float v) { byDefault.value = v; }, 1.0f, Frames(4));
    TweenSettings::SetDefaultEase(Ease::InQuad);
    // Naming Unset explicitly also picks up the default of this moment, now InQuad. Both tweens
    // are halfway after two steps, where OutQuad gives 0.75 and InQuad 0.25.
    Tweens::ToFloat(holder, [&] { return afterChange.value; }, [&](float v) { afterChange.value = v; }, 1.0f,
                    Frames(4))
        .SetEase(Ease::Unset);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), 0.25f);
    Step(2);
    EXPECT_NEAR(byDefault.value, 0.75f, 1e-5f);  // made while the default was OutQuad
    EXPECT_NEAR(afterChange.value, 0.25f, 1e-5f);

    // Unset cannot be its own default, so setting it brings back OutQuad.
    TweenSettings::SetDefaultEase(Ease::Unset);
    EXPECT_EQ(TweenSettings::DefaultEase(), Ease::OutQuad);
}

TEST_F(EaseTest, AnimationCurveReplacesTheEase) {
    Probe curved, empty;
    FloatTo(curved, 10.0f, Frames(4)).SetEase(AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    // A curve without keys gives 0, which leaves the value at its start.
    FloatTo(empty, 10.0f, Frames(4)).SetEase(AnimationCurve());
    Step(1);
    EXPECT_NEAR(curved.value, 7.5f, 1e-4f);  // curve(0.25) = 0.75
    EXPECT_FLOAT_EQ(empty.value, 0.0f);
    Step(3);
    EXPECT_NEAR(curved.value, 0.0f, 1e-5f);  // the curve ends at 0, so the tween ends at its start
    EXPECT_EQ(curved.completions, 1);
}

}  // namespace
