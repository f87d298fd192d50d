/*
 * Checks what a curve returns at its keys, between them and outside them, for empty, linear,
 * constant and smooth curves.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

using namespace Engine;

namespace {

TEST(AnimationCurveTest, EmptyCurveReadsZero) {
    AnimationCurve empty;
    for (float t : {-1.0f, 0.0f, 3.5f}) EXPECT_EQ(empty.Evaluate(t), 0.0f);
}

TEST(AnimationCurveTest, LinearCurveAndClampingOutsideTheKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1, 0, 3, 10);
    struct Case {
        float time, value;
    };
    // The line rises by 5 per unit of time, so 1.5 gives 0.5 * 5 = 2.5; -5 and 50 read the end
    // values.
    const std::vector<Case> cases = {{-5, 0}, {1, 0}, {1.5f, 2.5f}, {2, 5}, {2.5f, 7.5f}, {3, 10}, {50, 10}};
    for (const Case& c : cases) EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-5f) << "t=" << c.time;
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndSegmentsAreHermite) {
    // Flat tangents: an ease in and out between the keys.
    AnimationCurve curve({{2, 4, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 4.0f * 0.15625f);  // 3t² - 2t³ at t = 1/4
    curve.AddKey({1, 10, 0, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10.0f);
    // The new key splits the segment: halfway from 10 at time 1 to 4 at time 2 is 7.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 7.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.3f), 3.0f);
}

}  // namespace
