/*
 * Checks how an animator writes the scale and rotation of its current state onto a target
 * transform, and when that write happens. The fixture builds a root object carrying the animator
 * and a child named Pose; the tests then set triggers or call Play and advance whole frames with
 * Step. Triggers and bools reach the pose during a step, whereas Play writes it immediately. Speed
 * zero holds both time and pose until the speed is raised again. The last test repeats the same
 * traffic while counting allocations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace Engine;
using TestSupport::EngineTest;
using TestSupport::kFrame;

namespace {

// Idle is the entry state; Hop is timed; Down is held and shows the Flat pose while Fallen is true.
constexpr const char* kPosed = R"({
  "parameters": [
    {"name": "Hop", "kind": "trigger"},
    {"name": "Down", "kind": "trigger"},
    {"name": "Fallen", "kind": "bool"}
  ],
  "states": [
    "Idle",
    {"name": "Hop", "scale": [0.9, 1.15, 0.9], "length": 0.24},
    {"name": "Down", "euler": [20, 0, 0], "then": {"state": "Flat", "when": "Fallen"}},
    {"name": "Flat", "euler": [-80, 0, 0], "scale": [1, 0.5, 1]}
  ],
  "transitions": [ {"trigger": "Hop", "state": "Hop"}, {"trigger": "Down", "state": "Down"} ]
})";

const int Hop = Animator::StringToHash("Hop");
const int Down = Animator::StringToHash("Down");
const int Fallen = Animator::StringToHash("Fallen");

// Rotation is compared as the angle between two quaternions, so Euler triples that describe the
// same turn count as equal. The label in what is printed with a failed check, which tells apart
// the several pose checks of one test.
void ExpectPose(const Transform& t, Vector3 scale, Vector3 euler, const std::string& what) {
    const Quaternion expected = Quaternion::Euler(euler.x, euler.y, euler.z);
    EXPECT_NEAR(t.localScale().x, scale.x, 1e-5f) << what;
    EXPECT_NEAR(t.localScale().y, scale.y, 1e-5f) << what;
    EXPECT_NEAR(t.localScale().z, scale.z, 1e-5f) << what;
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), expected), 0.0f, 0.05f) << what;
}

class AnimatorPoseTest : public EngineTest {
protected:
    // The base SetUp has to run first. A definition that fails to load ends SetUp with a fatal
    // failure and the test body is then skipped, so tests may use animator and pose without null
    // checks.
    void SetUp() override {
        EngineTest::SetUp();
        definition = AnimatorDefinition::LoadText(kPosed, "anim/Posed.json");
        ASSERT_NE(definition, nullptr);
        root = GameObject::Create("Skin");
        pose = GameObject::Create("Pose")->transform();
        pose->SetParent(root->transform(), false);
        // A position other than zero makes an unwanted position write by the animator visible.
        pose->SetLocalPosition({0, 0.25f, 0});
        animator = root->AddComponent<Animator>();
        animator->SetDefinition(definition);
    }

    std::shared_ptr<const AnimatorDefinition> definition;
    GameObject* root = nullptr;
    Transform* pose = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, ATriggeredPoseShowsOnThePoseChildAndATimedStateReturnsToTheEntryState) {
    Step();
    EXPECT_EQ(animator->poseTarget(), pose) << "found by name under the animator's object";
    root->transform()->SetLocalScale({2, 2, 2});
    pose->SetLocalScale({3, 3, 3});  // anything the pose does not say is put back to the entry pose

    animator->SetTrigger(Hop);
    Step();
    ASSERT_EQ(animator->currentStateName(), "Hop");
    ExpectPose(*pose, {0.9f, 1.15f, 0.9f}, {0, 0, 0}, "hop");
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2)) << "the animator's own transform is never posed";
    EXPECT_EQ(pose->localPosition(), Vector3(0, 0.25f, 0)) << "only scale and rotation are posed";

    // 0.24 s is 14.4 frames: still hopping after 14, back in Idle at 15 with the identity pose and
    // the time past the length.
    Step(13);
    EXPECT_EQ(animator->currentStateName(), "Hop");
    ExpectPose(*pose, {0.9f, 1.15f, 0.9f}, {0, 0, 0}, "hop, 14 frames");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // The step that entered Hop already counted, so 1 + 13 + 1 = 15 frames or 0.25 s have run, and
    // Idle starts with the 0.01 s left over instead of zero.
    EXPECT_NEAR(animator->stateTime(), 15 * kFrame - 0.24f, 1e-4f);
    ExpectPose(*pose, {1, 1, 1}, {0, 0, 0}, "back in idle");
    Step(30);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the entry state has no length";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorPoseTest, SpeedZeroFreezesTheStateTimeAndThePose) {
    animator->SetTrigger(Hop);
    Step(5);
    const float heldTime = animator->stateTime();
    animator->SetSpeed(0);
    Step(60);  // four times the state's length
    EXPECT_EQ(animator->currentStateName(), "Hop");
    EXPECT_FLOAT_EQ(animator->stateTime(), heldTime);
    ExpectPose(*pose, {0.9f, 1.15f, 0.9f}, {0, 0, 0}, "frozen");

    // A trigger set while frozen waits; the held state resumes where it stopped.
    animator->SetTrigger(Down);
    Step(3);
    EXPECT_EQ(animator->currentStateName(), "Hop");
    animator->SetSpeed(1);
    // Hop has used only five frames here, so leaving it now is due to the waiting Down trigger and
    // not to its length running out.
    Step();
    EXPECT_EQ(animator->currentStateName(), "Down");
    ExpectPose(*pose, {1, 1, 1}, {20, 0, 0}, "down after the thaw");
}

TEST_F(AnimatorPoseTest, PlayingTheEntryStateResetsThePoseAtOnceEvenWhileFrozen) {
    animator->SetTrigger(Down);
    Step();
    ExpectPose(*pose, {1, 1, 1}, {20, 0, 0}, "down");
    animator->SetSpeed(0);
    // No step follows: with speed at zero an update would not write the pose, so Play has to do it
    // itself.
    animator->Play("Idle");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    ExpectPose(*pose, {1, 1, 1}, {0, 0, 0}, "reset by Play, before any update");
}

TEST_F(AnimatorPoseTest, AHeldStateShowsItsThenPoseWhileItsBoolIsTrueAndStaysTheState) {
    animator->SetTrigger(Down);
    Step(120);
    EXPECT_EQ(animator->currentStateName(), "Down") << "no length: held";
    ExpectPose(*pose, {1, 1, 1}, {20, 0, 0}, "held");
    animator->SetBool(Fallen, true);
    Step();
    EXPECT_EQ(animator->currentStateName(), "Down") << "code reading the state sees no change";
    EXPECT_NEAR(animator->stateTime(), 121 * kFrame, 1e-4f) << "its time runs on";
    ExpectPose(*pose, {1, 0.5f, 1}, {-80, 0, 0}, "the fallen pose");
    animator->SetBool(Fallen, false);
    Step();
    ExpectPose(*pose, {1, 1, 1}, {20, 0, 0}, "back to its own pose");

    // Entering the state with the bool already true shows the fallen pose at once; a frozen
    // animator keeps its pose whatever the bool does.
    animator->Play("Idle");
    animator->SetBool(Fallen, true);
    // The bool is set while in Idle, so Play must evaluate the then condition on entry and not
    // wait for an update.
    animator->Play("Down");
    ExpectPose(*pose, {1, 0.5f, 1}, {-80, 0, 0}, "entered fallen");
    animator->SetSpeed(0);
    animator->SetBool(Fallen, false);
    Step(3);
    ExpectPose(*pose, {1, 0.5f, 1}, {-80, 0, 0}, "frozen");
    animator->SetSpeed(1);
    Step();
    ExpectPose(*pose, {1, 1, 1}, {20, 0, 0}, "thawed");
    // The bool only matters in Down.
    animator->SetBool(Fallen, true);
    animator->Play("Idle");
    Step();
    ExpectPose(*pose, {1, 1, 1}, {0, 0, 0}, "idle");
}

TEST_F(AnimatorPoseTest, ATargetSetByCodeIsPosedAndWithoutAPoseChildNothingIsWritten) {
    GameObject* other = GameObject::Create("Elsewhere");
    animator->SetTrigger(Down);
    // The root still has its Pose child, so a search by name during the step would find a rival
    // target; the one set here must win.
    animator->SetPoseTarget(other->transform());
    Step();
    EXPECT_EQ(animator->poseTarget(), other->transform()) << "a target set by code is not replaced by the search";
    ExpectPose(*other->transform(), {1, 1, 1}, {20, 0, 0}, "code target");
    ExpectPose(*pose, {1, 1, 1}, {0, 0, 0}, "the Pose child is left alone");

    GameObject* bare = GameObject::Create("Bare");
    bare->transform()->SetLocalScale({2, 2, 2});
    auto* lone = bare->AddComponent<Animator>();
    lone->SetDefinition(definition);
    lone->SetTrigger(Hop);
    // The state machine runs without a target: Hop is entered, and the missing child neither
    // redirects the pose to the object itself nor logs a warning.
    Step();
    EXPECT_EQ(lone->currentStateName(), "Hop");
    EXPECT_EQ(lone->poseTarget(), nullptr);
    EXPECT_EQ(bare->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorPoseTest, WarmPosingFramesAllocateNothing) {
    auto frame = [&](int f) {
        // Each 20-frame round enters Hop, interrupts it with Down after 7 frames, sets Fallen two
        // frames later and returns to Idle through Play. Fallen alternates per round: true at
        // frame 9, false at 29, true at 49.
        if (f % 20 == 0) animator->SetTrigger(Hop);
        if (f % 20 == 7) animator->SetTrigger(Down);
        if (f % 20 == 9) animator->SetBool(Fallen, f % 40 == 9);
        if (f % 20 == 12) animator->Play("Idle");
        Step();
    };
    int f = 0;
    // Thirty warm-up frames reach both values of Fallen, so first-time allocations on either path
    // happen before the count is taken. The remaining 120 frames must add none.
    for (; f < 30; ++f) frame(f);
    const auto before = TestSupport::AllocationCount();
    for (; f < 150; ++f) frame(f);
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    EXPECT_EQ(animator->poseTarget(), pose);
}

}  // namespace
