/*
 * Pins down how quaternions convert to and from Euler angles in degrees, interpolate, measure the
 * angle between two rotations and aim an axis. Several tests keep their cases in a local table and
 * walk it in a loop, with the failing row named by a trace or a message. SameRotation compares
 * results as rotations and Near compares them as vectors, so rounding does not fail a case. The
 * tests share no state and can run in any order.
 */
#include <cmath>
#include <vector>

#include "MathTestHelpers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using namespace Engine;
using MathTestSupport::Near;
using MathTestSupport::SameRotation;

namespace {

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 back;
    };
    // The second column is the first one wrapped by whole turns where no folding applies: 370
    // gives 10, 400 gives 40, and 725 less two turns gives 5.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{370, 400, 725}, {10, 40, 5}},
        {{-370, -720, -1}, {350, 0, 359}},
        {{45, 180, 270}, {45, 180, 270}},
        {{300, 90, 10}, {300, 90, 10}},
        {{-45, -90, -180}, {315, 270, 180}},
        {{89, 359, 1}, {89, 359, 1}},
        // Close to the poles the pitch and the roll are still told apart.
        {{89.8f, 10, 20}, {89.8f, 10, 20}},
        {{-89.8f, 10, 20}, {270.2f, 10, 20}},
        {{89.97f, 10, 20}, {89.97f, 10, 20}},
        // Pitch past 90 reads back as the equal rotation with the pitch folded into [-90, 90].
        {{120, 0, 0}, {60, 180, 180}},
        // Straight down or up: roll folds into yaw.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.in);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // The difference is taken around the circle, so 359.999 passes for an expected 0. The
            // two range checks above are separate because this one would also accept -10 for 350.
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], c.back[i]), 0.0f, 0.01f) << "axis " << i << ": " << back;
        }
        // Rebuilding from the angles read back must give the same rotation, even at the poles,
        // where the angles themselves differ from the input.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // Each case turns one axis onto another. For {90, 90, 0}, x first takes forward to down, and y
    // then leaves down where it is.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        // The order shows only when axes are combined.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},     // y after x would give right
        {{0, 90, 90}, Vector3::right(), Vector3::up()},         // z after y would give back
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},    // z after x would give up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.in);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out));
    }
    // The rightmost factor acts on a vector first, so this product rolls by 70, then pitches by
    // -40, then yaws by 25.
    const Quaternion composed = Quaternion::AngleAxis(25, Vector3::up()) * Quaternion::AngleAxis(-40, Vector3::right()) *
                                Quaternion::AngleAxis(70, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(-40, 25, 70), composed, 1e-3f));
}

TEST(QuaternionTest, SlerpTakesTheShortWay) {
    const Quaternion a = Quaternion::identity();
    // A yaw of 350 is 10 degrees the other way, so halfway is -5 and not 175.
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // Negating the four components gives the same rotation but flips the sign of the dot product
    // with a. One of b and negB therefore has a negative dot, and both must still take the short
    // way.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, -5, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, -5, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 90, 0), 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // t is clamped.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Nearly equal ends stay unit length.
    const Quaternion near = Quaternion::Slerp(a, Quaternion::Euler(0, 0.01f, 0), 0.5f);
    // The dot of a quaternion with itself is its squared length. With ends only 0.01 degrees
    // apart, the sine a slerp divides by is almost zero.
    EXPECT_NEAR(Quaternion::Dot(near, near), 1.0f, 1e-5f);
}

TEST(QuaternionTest, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float degrees;
    };
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    // The angle is the smaller one: yaws of 10 and 350 are 20 apart, not 340. A negated quaternion
    // is 0 away from the original.
    const std::vector<Case> cases = {
        {Quaternion::identity(), Quaternion::identity(), 0},
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 20},
        {Quaternion::identity(), Quaternion::Euler(180, 0, 0), 180},
        {Quaternion::identity(), Quaternion::Euler(0, 0.5f, 0), 0.5f},
        {q, Quaternion{-q.x, -q.y, -q.z, -q.w}, 0},
        {q, q * Quaternion::Euler(0, 0, 45), 45},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 0.01f) << c.a << " " << c.b;
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpClose) {
    struct Case {
        Vector3 forward, up;
    };
    // Neither vector has to be unit length or perpendicular to the other: {-3, -2, 5} is a valid
    // direction, and the last hint has length 0.5.
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::up()}, {Vector3::right(), Vector3::up()}, {Vector3::back(), Vector3::up()},
        {{0, 1, 1}, Vector3::up()},          {{-3, -2, 5}, Vector3::up()},      {Vector3::forward(), Vector3::right()},
        {{1, 0, 1}, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        const Vector3 f = c.forward.normalized();
        const Vector3 u = q * Vector3::up();
        EXPECT_TRUE(Near(q * Vector3::forward(), f));
        // The hint is tilted until it is perpendicular to forward, so forward itself is met
        // exactly and up only as closely as that allows.
        EXPECT_NEAR(Vector3::Dot(u, f), 0.0f, 1e-4f);
        // The up axis lies in the plane of forward and the hint, on the hint's side.
        EXPECT_NEAR(Vector3::Dot(u, Vector3::Cross(f, c.up).normalized()), 0.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(u, c.up), 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    // Positive pitch turns forward downwards, so looking along {0, -1, 1} is a pitch of +45.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
    // A zero direction has nothing to aim at and gives exactly the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Forward along the up hint still looks that way.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
}

}  // namespace
