/*
 * Checks that shakes stay within their strength, end exactly where they began and leave alone what
 * is not theirs: the z axis when it is switched off, and the game's random numbers. The offsets
 * themselves are random, so the tests step frame by frame and check bounds instead of exact
 * values, and also require a least movement, since a shake that did nothing would keep within the
 * bounds too. Half a second is 30 steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TweenTest.h"

using namespace Engine;

namespace {

class ShakeTest : public TweenTestSupport::TweenTest {};

struct ShakeCase {
    const char* name;
    ShakeOptions options;
};

// Steps a one-second shake of strength (1, 2, 3) around `start` and checks every frame.
TEST_F(ShakeTest, PositionShakeStaysInsideItsStrengthAndEndsAtTheStart) {
    // The strength differs per axis so that mixed-up axes would break a bound, and the start is
    // not zero so that a shake around the origin would show.
    const Vector3 start{5, 6, 7};
    const Vector3 strength{1, 2, 3};
    const ShakeCase cases[] = {
        {"swing", {10.0f, 90.0f, true, false, false}},
        {"swing fading", {10.0f, 90.0f, true, true, false}},
        {"fully random", {10.0f, 90.0f, true, false, true}},
        {"fully random fading", {25.0f, 90.0f, true, true, true}},
        {"no randomness", {10.0f, 0.0f, true, false, false}},
        {"vibrato 0 counts as 1", {0.0f, 90.0f, true, false, false}},
    };
    for (const ShakeCase& c : cases) {
        transform()->SetLocalPosition(start);
        Tween t = Tweens::ShakePosition(transform(), 1.0f, strength, c.options);
        Vector3 reach{};
        for (int frame = 1; frame <= 60; ++frame) {
            Step();
            const Vector3 offset = transform()->localPosition() - start;
            // With fadeOut the allowed offset shrinks in a straight line: in frame 30 of 60 the y
            // axis, with strength 2, may be off by at most 1. In frame 60 nothing but the rounding
            // margin is left.
            const float room = c.options.fadeOut ? 1.0f - static_cast<float>(frame) / 60.0f : 1.0f;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::fabs(offset[axis]), strength[axis] * room + 1e-4f) << c.name << " frame " << frame;
                // Divided by the strength so that the axes can be compared. The check after the
                // loop needs just one axis to pass 0.3, as a random direction may hardly touch the
                // others.
                reach[axis] = std::max(reach[axis], std::fabs(offset[axis]) / strength[axis]);
            }
        }
        EXPECT_FALSE(t.IsActive()) << c.name;
        EXPECT_EQ(transform()->localPosition(), start) << c.name;
        EXPECT_GT(std::max({reach.x, reach.y, reach.z}), 0.3f) << c.name;  // it did shake
    }
}

// The test moves z forward by 1 after each frame, as game code would. A shake that wrote its own
// z, even an unchanged one, would pull the object back to 0 and fail in frame 2.
TEST_F(ShakeTest, WithZOffTheZAxisIsLeftAlone) {
    transform()->SetLocalPosition({0, 0, 0});
    Tweens::ShakePosition(transform(), 0.5f, {1, 1, 1}, {20.0f, 180.0f, false, false, true});
    float moved = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        Vector3 p = transform()->localPosition();
        EXPECT_FLOAT_EQ(p.z, static_cast<float>(frame - 1)) << frame;
        moved = std::max(moved, std::fabs(p.x) + std::fabs(p.y));
        p.z += 1.0f;  // the runner moves forward between frames
        transform()->SetLocalPosition(p);
    }
    EXPECT_GT(moved, 0.3f);
    EXPECT_FLOAT_EQ(transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(transform()->localPosition().y, 0.0f);
}

TEST_F(ShakeTest, RotationShakeTurnsWithinItsStrengthAndReturns) {
    const Quaternion start = Quaternion::Euler(0, 45, 0);
    transform()->SetLocalRotation(start);
    Tweens::ShakeRotation(transform(), 0.5f, {0, 30, 0}, {});
    float widest = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        const float angle = Quaternion::Angle(start, transform()->localRotation());
        // The margin of 0.05 degrees covers rounding in the angle taken from two float
        // quaternions; the check at the end allows 0.02 for the same reason.
        EXPECT_LE(angle, 30.05f) << frame;
        widest = std::max(widest, angle);
    }
    EXPECT_GT(widest, 5.0f);
    EXPECT_NEAR(Quaternion::Angle(start, transform()->localRotation()), 0.0f, 0.02f);
}

// A duration of 0 still takes one step and makes one write, and that write is the start value, so
// the strength of 5 never shows.
TEST_F(ShakeTest, GetterSetterShakeWithNoDurationEndsAtOnce) {
    Vector3 v{1, 2, 3};
    int writes = 0;
    Tween t = Tweens::Shake(holder, [&] { return v; }, [&](Vector3 x) {
        v = x;
        ++writes;
    }, 0.0f, {5, 5, 5});
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(v, (Vector3{1, 2, 3}));
}

// Draws two numbers from a seed, seeds again, and runs a whole shake with random directions before
// drawing. The numbers match exactly only if the shake takes none from the shared generator and
// does not reseed it.
TEST_F(ShakeTest, ShakingDoesNotShiftTheGamesRandomDraws) {
    Random::InitState(1234);
    const float expected[] = {Random::Value(), Random::Value()};
    Random::InitState(1234);
    Tweens::ShakePosition(transform(), 0.5f, {1, 1, 1}, {30.0f, 90.0f, true, true, true});
    Step(30);
    EXPECT_EQ(Random::Value(), expected[0]);
    EXPECT_EQ(Random::Value(), expected[1]);
}

}  // namespace
