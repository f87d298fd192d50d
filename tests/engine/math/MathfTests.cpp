/*
 * Checks damped smoothing and inverse interpolation against fixed tables and over runs of
 * simulated frames at 60 per second. SmoothDamp is tried in its float form and its Vector3 form.
 * It updates the velocity passed in, so a run must hand the same variable to successive calls,
 * starting from a known value. The table test takes single steps, while the later damping tests
 * loop and check a bound after each step.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "MathTestHelpers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

using namespace Engine;
using MathTestSupport::Near;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One table for both forms; the vector form runs each row along a diagonal.
struct DampCase {
    const char* name;
    float current, target, velocity, smoothTime, dt;
    float expectedOutput, tolerance;
    bool velocityKept;  // the velocity must come back untouched
};

const std::vector<DampCase>& DampCases() {
    // A tolerance of 0 asks for the exact value, so a step with no or negative time may not shift
    // the result even by rounding.
    static const std::vector<DampCase> cases = {
        {"frozen frame at the target", 5, 5, 3, 0.3f, 0, 5, 0, true},
        {"frozen frame away from the target", 0, 10, 2, 0.3f, 0, 0, 0, true},
        {"negative dt", 0, 10, 2, 0.3f, -kFrame, 0, 0, true},
        {"at rest on the target", 5, 5, 0, 0.3f, kFrame, 5, 0, true},
        // Smooth time 0 (or less) works as the 1e-4 floor: nearly all the way in one step.
        {"smooth time 0", 0, 10, 0, 0, kFrame, 10, 1e-3f, false},
        {"negative smooth time", 0, 10, 0, -1, kFrame, 10, 1e-3f, false},
    };
    return cases;
}

TEST(SmoothDampTest, TableOfEdgeCases) {
    for (const DampCase& c : DampCases()) {
        SCOPED_TRACE(c.name);
        float v = c.velocity;
        const float out = Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, c.dt);
        EXPECT_TRUE(std::isfinite(out));
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(out, c.expectedOutput, c.tolerance);
        EXPECT_LE(out, std::max(c.current, c.target));
        if (c.velocityKept) {
            EXPECT_EQ(v, c.velocity);
        }

        // Stretches the row along one direction: the vector result should be the float result
        // times dir, with components of different size and sign.
        const Vector3 dir{1, -2, 0.5f};
        Vector3 vv = dir * c.velocity;
        const Vector3 vout = Vector3::SmoothDamp(dir * c.current, dir * c.target, vv, c.smoothTime, c.dt);
        EXPECT_TRUE(std::isfinite(vout.x) && std::isfinite(vout.y) && std::isfinite(vout.z));
        EXPECT_TRUE(std::isfinite(vv.x) && std::isfinite(vv.y) && std::isfinite(vv.z));
        // The error grows with the length of dir, about 2.29, so the tolerance does too. Rows with
        // tolerance 0 still get 1e-5 for rounding in the vector math.
        EXPECT_TRUE(Near(vout, dir * c.expectedOutput, std::max(c.tolerance * dir.magnitude(), 1e-5f)));
        if (c.velocityKept) {
            EXPECT_EQ(vv, dir * c.velocity);
        }
    }
    // The floor itself: smooth time 0 or below moves exactly as 1e-4 does.
    for (float smoothTime : {0.0f, -1.0f}) {
        // A full frame is about 167 times the floor, so the value practically arrives and
        // different floors would look alike. With 1e-5, a tenth of the floor, the step is partial
        // and shows which smooth time was used.
        for (float dt : {kFrame, 1e-5f}) {
            float v = 0, vFloor = 0;
            EXPECT_EQ(Mathf::SmoothDamp(0, 10, v, smoothTime, dt), Mathf::SmoothDamp(0, 10, vFloor, 1e-4f, dt));
            EXPECT_EQ(v, vFloor);
            Vector3 vv{}, vvFloor{};
            EXPECT_EQ(Vector3::SmoothDamp({}, {0, 10, 0}, vv, smoothTime, dt),
                      Vector3::SmoothDamp({}, {0, 10, 0}, vvFloor, 1e-4f, dt));
            EXPECT_EQ(vv, vvFloor);
        }
    }
}

TEST(SmoothDampTest, ConvergesWithoutOvershoot) {
    struct Run {
        float from, to, velocity;
    };
    // Last row starts moving fast towards the target: the spring must still stop on it.
    for (const Run& r : {Run{0, 10, 0}, Run{20, 10, 0}, Run{-3, -1, 0}, Run{0, 10, 80}}) {
        SCOPED_TRACE(testing::Message() << r.from << " -> " << r.to << " v " << r.velocity);
        float x = r.from, v = r.velocity, previous = r.from;
        // Lets one pair of checks serve both directions: going from 20 to 10, side is -1, and x =
        // 12 gives (12 - 10) * -1 = -2, which is still short of the target.
        const float side = r.to > r.from ? 1.0f : -1.0f;
        for (int frame = 0; frame < 180; ++frame) {
            x = Mathf::SmoothDamp(x, r.to, v, 0.3f, kFrame);
            ASSERT_LE((x - r.to) * side, 0.0f) << "overshot in frame " << frame;
            ASSERT_GE((x - previous) * side, 0.0f) << "went back in frame " << frame;
            previous = x;
        }
        // 180 frames are 3 seconds, ten times the smooth time, so the motion should have settled.
        EXPECT_NEAR(x, r.to, 0.01f);
        EXPECT_NEAR(v, 0.0f, 0.1f);
    }

    const Vector3 from{0, 0, 0}, to{3, -4, 12};
    Vector3 p = from, v{0, 0, 0};
    float previousDistance = Vector3::Distance(from, to);
    for (int frame = 0; frame < 180; ++frame) {
        p = Vector3::SmoothDamp(p, to, v, 0.3f, kFrame);
        // Positive when p has passed the target along the line from the start; the small allowance
        // covers rounding.
        ASSERT_LE(Vector3::Dot(to - from, p - to), 1e-5f) << "overshot in frame " << frame;
        const float d = Vector3::Distance(p, to);
        ASSERT_LE(d, previousDistance + 1e-6f);
        previousDistance = d;
    }
    EXPECT_TRUE(Near(p, to, 0.01f));
}

TEST(SmoothDampTest, MaxSpeedLimitsTheStep) {
    float v = 0, x = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = x;
        x = Mathf::SmoothDamp(x, 100, v, 0.1f, 5.0f, kFrame);
        // At speed 5 a frame may cover 5 / 60, about 0.083; the factor 1.001 leaves room for
        // rounding.
        EXPECT_LE(x - before, 5.0f * kFrame * 1.001f);
    }
    Vector3 vv{}, p{};
    for (int frame = 0; frame < 30; ++frame) {
        const Vector3 before = p;
        // The diagonal target shows that the limit holds for the length of the step: limiting x
        // and y separately would allow about 0.118 per frame.
        p = Vector3::SmoothDamp(p, {100, 100, 0}, vv, 0.1f, 5.0f, kFrame);
        EXPECT_LE(Vector3::Distance(p, before), 5.0f * kFrame * 1.001f);
    }
}

TEST(MathfTest, InverseLerp) {
    struct Case {
        float a, b, v, expected;
    };
    // With a above b the range runs backwards: (2.5 - 10) / (0 - 10) = 0.75. Values outside are
    // clamped to 0 or 1. An empty range gives 0 for any of the tested v, where a plain division
    // would be by zero.
    const std::vector<Case> cases = {
        {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, 20, 1}, {0, 10, -5, 0},
        {3, 3, 3, 0},     {3, 3, 5, 0},         {3, 3, -5, 0},
    };
    for (const Case& c : cases) {
        const float t = Mathf::InverseLerp(c.a, c.b, c.v);
        EXPECT_FALSE(std::isnan(t));
        EXPECT_FLOAT_EQ(t, c.expected) << c.a << " " << c.b << " " << c.v;
    }
}

}  // namespace
