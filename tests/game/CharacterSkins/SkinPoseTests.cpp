/*
 * Drives skin animators through triggers and bools and checks which state is reported and which
 * scale and pitch end up on the skin's Pose child. The first test loads one skin per family and
 * runs a table of triggers on it, starting each row from Run so that rows don't depend on one
 * another. The second overlaps a lane change with a crouch, through character events, to show that
 * the root's turn and hop and the child's squash use separate transforms. Time moves only through
 * Step, so the checks are tied to frame counts.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../CharacterAnim/AnimationFixture.h"
#include "SkinFixture.h"
#include "engine/anim/Animator.h"

using Engine::Animator;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

namespace Character = TulverminkRemaster::Gameplay::Character;

// Compares the full rotation with a pure pitch, so a stray yaw or roll fails as well as a wrong
// pitch. The angle gets a looser tolerance than the scale. Position is not compared.
void ExpectPose(const Transform& t, Vector3 scale, float pitch, const std::string& what) {
    EXPECT_NEAR(t.localScale().x, scale.x, 1e-5f) << what;
    EXPECT_NEAR(t.localScale().y, scale.y, 1e-5f) << what;
    EXPECT_NEAR(t.localScale().z, scale.z, 1e-5f) << what;
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(pitch, 0, 0)), 0.0f, 0.05f) << what;
}

using SkinPoseTest = SkinTests::SkinTest;

TEST_F(SkinPoseTest, EachTriggerPosesTheModelAndTimedPosesReturnToRun) {
    // One trigger and what it must lead to. A length above 0 sends the row through the timed
    // branch, while 0 sends it through the held branch, the only one that reads thenBool. Falling,
    // for example, is held at pitch -10 until Fall_To_Run is true, then shows the pose of Run.
    struct Row {
        const char* trigger;
        const char* state;
        Vector3 scale;
        float pitch;
        float length;          // 0: held
        const char* thenBool;  // while this bool is true the state shows `thenPose`'s pose
        const char* thenPose;
    };
    // The slide lasts as long as the configured crouch, so the expected length is read from the
    // settings. It must be above 0, or the Slide row would be taken for a held pose.
    const float crouch = Character::CharacterSettings::Instance()->CrouchDuration();
    ASSERT_GT(crouch, 0.0f);
    const Row rows[] = {
        {"Slide", "Slide", {1.1f, 0.5f, 1.1f}, 0, crouch, nullptr, nullptr},
        {"Jump_Up_V1", "JumpUp", {0.9f, 1.15f, 0.9f}, 0, 0.3f, nullptr, nullptr},
        {"Jump_Up_V2", "JumpUp", {0.9f, 1.15f, 0.9f}, 0, 0.3f, nullptr, nullptr},
        {"Switch_Lane", "SwitchLane", {1, 1, 1}, 0, 0, nullptr, nullptr},
        {"Falling", "Fall", {1, 1, 1}, -10, 0, "Fall_To_Run", "Run"},
        {"Normal_Dead", "NormalDead", {1, 1, 1}, -80, 0, nullptr, nullptr},
        {"Stick_Dead", "StickDead", {1, 1, 1}, 20, 0, "Stick_Dead_To_Fall", "NormalDead"},
        {"Fly", "Fly", {1, 1, 1}, 70, 0, nullptr, nullptr},
    };
    for (int id : {1, 5, 8}) {  // one skin of each family
        // The id has to be chosen before the manager is made and initialized, because that load
        // decides which skin the rest of the loop examines.
        selected.id = id;
        Character::CharacterSkinManager* skins = MakeManager();
        Engine::Task<void> load = skins->Initialize();
        Await(load);
        ASSERT_TRUE(load.IsCompletedSuccessfully()) << "id " << id;
        Animator* animator = skins->Animator();
        Step();
        Transform* pose = skins->Transform()->Find("Pose");
        ASSERT_NE(pose, nullptr) << "id " << id;
        ASSERT_EQ(animator->poseTarget(), pose) << "id " << id;

        for (const Row& row : rows) {
            const std::string what = std::string("id ") + std::to_string(id) + ", " + row.trigger;
            // A held row with a thenBool leaves that bool true. Without clearing both here, a
            // later row could start with a pose switch already on.
            animator->SetBool(Animator::StringToHash("Fall_To_Run"), false);
            animator->SetBool(Animator::StringToHash("Stick_Dead_To_Fall"), false);
            animator->Play("Run");
            // Checked with no Step in between: Play must reset the pose within the call, not on
            // the next frame.
            ExpectPose(*pose, {1, 1, 1}, 0, what + ": Play(Run) resets the pose");
            animator->SetTrigger(Animator::StringToHash(row.trigger));
            Step();
            EXPECT_EQ(animator->currentStateName(), row.state) << what;
            ExpectPose(*pose, row.scale, row.pitch, what);
            // The root belongs to movement such as the lean and hop of a lane change, so a squash
            // must stay on the child.
            EXPECT_EQ(skins->Transform()->localScale(), Vector3(1, 1, 1)) << what << ": the skin root is never posed";

            if (row.length > 0) {
                // Starts at 1 because the Step after the trigger was already the first frame in
                // the state. JumpUp at 0.3 s gives 18 frames, so 17 to 19 pass. The cap of 600
                // ends the loop if the state never returns to Run, and the checks below then fail.
                int frames = 1;
                while (animator->currentStateName() == row.state && frames < 600) {
                    Step();
                    ++frames;
                }
                // Within a frame of the length (the frame times add up in floats).
                EXPECT_NEAR(frames, row.length * 60, 1.0f) << what;
                EXPECT_EQ(animator->currentStateName(), "Run") << what;
                ExpectPose(*pose, {1, 1, 1}, 0, what + ": back in Run");
                continue;
            }
            // 120 frames are two seconds, well past the 0.3 s jump, so a held state that had a
            // hidden time limit of that order would show up.
            Step(120);
            EXPECT_EQ(animator->currentStateName(), row.state) << what << ": held";
            ExpectPose(*pose, row.scale, row.pitch, what + ": held");
            if (row.thenBool) {
                animator->SetBool(Animator::StringToHash(row.thenBool), true);
                Step();
                // The bool changes the pose but not the state: the reported name must remain Fall
                // or StickDead while another state's pose is shown.
                EXPECT_EQ(animator->currentStateName(), row.state) << what << ": still the state";
                // Run, which has no row, is the identity pose.
                const Row* then = std::find_if(std::begin(rows), std::end(rows),
                                               [&](const Row& r) { return std::string(r.state) == row.thenPose; });
                // Stick_Dead finds the NormalDead row and expects pitch -80, while Falling asks
                // for Run and takes the identity branch.
                if (then == std::end(rows))
                    ExpectPose(*pose, {1, 1, 1}, 0, what + ": shows " + row.thenPose);
                else
                    ExpectPose(*pose, then->scale, then->pitch, what + ": shows " + row.thenPose);
            }
        }
        Engine::Destroy(skins->gameObject());
        Step();
    }
    // Checked once at the end, so a warning or error from any of the three skins or their triggers
    // fails the test.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Error), 0);
}

using LeanAndPoseTest = AnimationTests::AnimationTest;
using Character::CharacterEvents;

TEST_F(LeanAndPoseTest, TheSlidePoseAndTheLeanAndHopOfALaneChangeNeverOverwriteEachOther) {
    Transform* pose = Skin()->Find("Pose");
    ASSERT_NE(pose, nullptr);
    const Vector3 slide{1.1f, 0.5f, 1.1f};
    for (int round = 0; round < 2; ++round) {  // twice: nothing is left over from the first
        const std::string what = "round " + std::to_string(round);
        Step(60);
        // The lane change gets a two-frame head start, so the slide begins while the lean and hop
        // are still under way and both must run side by side.
        CharacterEvents::CharacterSwitchedToRight.Invoke(0, 1);
        Step(2);
        CharacterEvents::CharacterCrouched.Invoke();
        // The peaks are tracked as maxima, since the frame on which the lean or hop tops out is
        // not fixed. They restart in each round, so the second round has to reach them again by
        // itself.
        float maxYaw = 0, maxY = 0;
        for (int i = 0; i < 20; ++i) {
            Step();
            maxYaw = std::max(maxYaw, Yaw());
            maxY = std::max(maxY, Skin()->localPosition().y);
            ExpectPose(*pose, slide, 0, what + ", frame " + std::to_string(i));
            EXPECT_EQ(Skin()->localScale(), Vector3(1, 1, 1)) << what;
        }
        EXPECT_EQ(animator->currentStateName(), "Slide") << what;
        EXPECT_NEAR(maxYaw, 12.0f, 0.01f) << what << ": the lean ran in full";
        EXPECT_NEAR(maxY, 0.15f, 1e-4f) << what << ": the hop ran in full";
        // The pose composes under the root: the squashed model turns with the lean.
        EXPECT_NEAR(pose->lossyScale().y, slide.y, 1e-4f) << what;
        // One more second lets the lean, the hop and the slide all finish before the rest values
        // are checked.
        Step(60);
        EXPECT_NEAR(Yaw(), 0.0f, 0.01f) << what << ": upright again";
        EXPECT_NEAR(Skin()->localPosition().y, 0.0f, 1e-5f) << what;
        EXPECT_EQ(animator->currentStateName(), "Run") << what << ": the slide ended after its length";
        ExpectPose(*pose, {1, 1, 1}, 0, what + ": the run pose");
    }
}

}  // namespace
