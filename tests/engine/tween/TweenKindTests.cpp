/*
 * Covers what each kind of tween interpolates: integers, floats on one axis, vectors, rotations,
 * colours and alpha. The tests set a start value, run a linear tween for part of its length and
 * compare the midpoint, then run it to the end. Several change the target halfway to show which
 * components a tween owns and which it must leave to others.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTest.h"

using namespace Engine;
using TweenTestSupport::Probe;

namespace {

class TweenKindTest : public TweenTestSupport::TweenTest {};

// Compares axis by axis, so a failure names the component that is off.
void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenKindTest, IntCountUpRoundsEachWriteAndEndsExactly) {
    int shown = 0;
    std::vector<int> writes;
    Tweens::ToInt(holder, [&] { return shown; }, [&](int v) {
        shown = v;
        writes.push_back(v);
    }, 1000001, Frames(3)).SetEase(Ease::Linear);
    Step(3);
    // The thirds are 333333.67 and 666667.33, which round to the first two values; the last write
    // is the target itself.
    EXPECT_EQ(writes, (std::vector<int>{333334, 666667, 1000001}));

    int small = 10;
    Tweens::ToInt(holder, [&] { return small; }, [&](int v) { small = v; }, 1, Frames(4)).SetEase(Ease::Linear);
    Step(1);
    EXPECT_EQ(small, 8);  // 7.75 rounds, it is not cut to 7
    Step(3);
    EXPECT_EQ(small, 1);
}

TEST_F(TweenKindTest, TransformMovesAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // With false the child keeps its local values, so the position set next is relative to a
    // parent at x = 10.
    transform()->SetParent(parent->transform(), false);
    transform()->SetLocalPosition({1, 2, 3});

    Tween world = Tweens::Move(transform(), {20, 0, 0}, Frames(4)).SetEase(Ease::Linear);
    Step(2);
    ExpectVector(transform()->position(), {15.5f, 1, 1.5f});  // from (11, 2, 3) halfway to (20, 0, 0)
    world.Complete();
    // The world target x = 20 under a parent at x = 10 is the local x = 10.
    ExpectVector(transform()->localPosition(), {10, 0, 0});

    Tweens::LocalMove(transform(), {0, 0, 0}, Frames(4)).SetEase(Ease::Linear);
    // Runs beside the move on the same transform; the two write different properties and both must
    // arrive.
    Tweens::LocalScale(transform(), {3, 3, 3}, Frames(4)).SetEase(Ease::Linear);
    Step(4);
    ExpectVector(transform()->localPosition(), Vector3::zero());
    ExpectVector(transform()->localScale(), {3, 3, 3});
}

TEST_F(TweenKindTest, LocalMoveYLeavesTheOtherAxesFree) {
    transform()->SetLocalPosition({1, 0, 2});
    Tweens::LocalMoveY(transform(), 4.0f, Frames(4)).SetEase(Ease::Linear);
    Step(1);
    transform()->SetLocalPosition(transform()->localPosition() + Vector3{0, 0, 10});  // the runner moves on
    Step(1);
    // The y is 2 of 4 frames towards 4, while the 10 added to z between the steps survives: 2 + 10
    // = 12. Writing back a whole position stored at the start would reset z to 2.
    ExpectVector(transform()->localPosition(), {1, 2, 12});
    Step(2);
    ExpectVector(transform()->localPosition(), {1, 4, 12});
}

TEST_F(TweenKindTest, RotateTakesTheShortWay) {
    transform()->SetLocalRotation(Quaternion::Euler(0, 350, 0));
    Tweens::LocalRotate(transform(), Quaternion::Euler(0, 10, 0), Frames(4)).SetEase(Ease::Linear);
    // The short way from 350 to 10 degrees is 20 degrees through 0, so halfway is the identity.
    // The long way would be at 180 here.
    Step(2);
    EXPECT_NEAR(Quaternion::Angle(transform()->localRotation(), Quaternion::identity()), 0.0f, 0.05f);
    Step(2);
    EXPECT_NEAR(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);

    // Starts from the 10 degrees about y left by the tween above, so that turn has to be undone as
    // well.
    Tweens::Rotate(transform(), Quaternion::Euler(90, 0, 0), Frames(4)).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(Quaternion::Angle(transform()->rotation(), Quaternion::Euler(90, 0, 0)), 0.0f, 0.05f);
}

TEST_F(TweenKindTest, EulerRotationGoesBeyond360AndIncrementalLoopsKeepTurning) {
    // A full turn: a short-way rotation would not move at all.
    Tween spin = Tweens::LocalRotateEuler(transform(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    for (int quarter = 1; quarter <= 6; ++quarter) {
        Step(15);
        // Fifteen frames are a quarter of the 1 second turn. Quarter 5 is at 450 degrees, the same
        // pose as 90, hence the remainder by 4.
        const float expected = static_cast<float>(quarter % 4) * 90.0f;
        EXPECT_NEAR(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, expected, 0)), 0.0f, 0.1f)
            << quarter;
    }
    spin.Kill();

    // Quarter turns, incremental: each leg adds another 90 degrees.
    transform()->SetLocalRotation(Quaternion::identity());
    Tweens::LocalRotateEuler(transform(), {0, 90, 0}, Frames(10)).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    // Frame 15 is halfway through the second leg: 90 + 45 = 135 degrees. After 30 frames the three
    // legs add up to 270.
    Step(15);
    EXPECT_NEAR(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, 135, 0)), 0.0f, 0.1f);
    Step(15);
    EXPECT_NEAR(Quaternion::Angle(transform()->localRotation(), Quaternion::Euler(0, 270, 0)), 0.0f, 0.1f);
}

TEST_F(TweenKindTest, ColourAndAlphaByGetterAndSetter) {
    Color color{1, 0, 0, 1};
    Tweens::ToColor(holder, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0.5f}, Frames(4))
        .SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(color.b, 0.5f, 1e-5f);
    // Alpha goes from 1 to 0.5, so halfway is 0.75.
    EXPECT_NEAR(color.a, 0.75f, 1e-5f);
    Step(2);
    EXPECT_EQ(color, (Color{0, 0, 1, 0.5f}));

    // The alpha tween reads the colour back, so a colour change made meanwhile survives.
    Tweens::ToAlpha(holder, [&] { return color; }, [&](Color c) { color = c; }, 1.0f, Frames(4)).SetEase(Ease::Linear);
    Step(1);
    // Set between two writes; a tween that kept the colour from its start would put green back to
    // 0.
    color.g = 1.0f;
    Step(3);
    EXPECT_EQ(color, (Color{0, 1, 1, 1}));
}

TEST_F(TweenKindTest, Vector3ByGetterAndSetter) {
    Vector3 v{1, 1, 1};
    Tweens::ToVector3(holder, [&] { return v; }, [&](Vector3 x) { v = x; }, {3, -1, 5}, Frames(4)).SetEase(Ease::Linear);
    Step(2);
    // Each axis is halfway on its own: 1 to 3 gives 2, 1 to -1 gives 0, 1 to 5 gives 3.
    ExpectVector(v, {2, 0, 3});
    Step(2);
    EXPECT_EQ(v, (Vector3{3, -1, 5}));
}

}  // namespace
