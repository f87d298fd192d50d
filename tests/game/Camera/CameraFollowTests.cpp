/*
 * Runs the camera follow over simulated frames and checks where the rig settles, how its damping
 * steps from frame to frame, how a shake starts and fades, and how a change of set-up tweens pitch
 * and field of view. Each test loads settings and starts the follow before it steps a frame. The
 * tables cover inputs with one known result each, while the single tests watch behaviour over
 * time. Tween counts span the whole engine, so tests that check them must also account for the two
 * tweens that choosing a set-up starts.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/math/Mathf.h"

using namespace CameraTests;
using TestSupport::kFrame;

namespace {

// One NaN or infinite component is enough to fail, which lets a caller name the frame where the
// value first went bad.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// While jumping, the expected height is the lower of jumpStartY and characterY; otherwise it is
// characterY. A take-off at 1 with the character at 0.2 gives 0.2, and a take-off at 0 with the
// character at 1.2 gives 0.
struct HeightCase {
    std::string name;
    bool jumping;
    float jumpStartY;
    float characterY;
    float expectedY;  // the height followed, before the offset
};
// The test framework finds this by argument-dependent lookup, so a failing case is reported by its
// name and not as raw bytes.
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class HeightTable : public CameraTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightTable, SettlesAtTheFollowedHeightPlusTheOffset) {
    const HeightCase& c = GetParam();
    LoadCameraSettings({}, FlySetUp());
    StartRun();
    character->transform()->SetPosition({0, c.characterY, 20});
    mover->jumping = c.jumping;
    // The take-off lies at z 15 and the character at 20, so a camera resting at z 14 shows that
    // the forward target is the character's; following the take-off point would give 9.
    mover->jumpStart = {0, c.jumpStartY, 15};
    // The follow is damped, so it takes many frames to come within 1e-3 of its target.
    // forwardSpeed is still 0, so the target stands still meanwhile.
    Step(300);
    const Vector3 p = CameraPosition();
    EXPECT_NEAR(p.y, c.expectedY + 3.5f, 1e-3f);
    EXPECT_NEAR(p.z, 20 - 6.0f, 1e-3f);
    EXPECT_NEAR(p.x, 0, 1e-3f);
}

// The last argument puts each case's name into its test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Jumps, HeightTable,
    ::testing::Values(HeightCase{"RunningFollowsTheCharacter", false, 0, 2, 2},
                      HeightCase{"AboveTheTakeOffKeepsTheTakeOffHeight", true, 0, 1.2f, 0},
                      HeightCase{"AtTheTakeOffHeight", true, 1, 1, 1},
                      HeightCase{"BelowTheTakeOffFollowsItDown", true, 1, 0.2f, 0.2f},
                      HeightCase{"ARaisedTakeOffIsKeptToo", true, 3, 4.5f, 3}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

// expectedX is characterX over the divider in use: 2.5 over 1.5 gives about 1.667, and 2.5 over -2
// gives -1.25, on the other side of the centre.
struct SideCase {
    std::string name;
    CameraSetUp setUp;
    float characterX;
    float expectedX;
    int dividerWarnings;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

// The default smooth times repeat those of CameraSetUp, so With(2) differs from the ground set-up
// in its divider alone.
CameraSetUp With(float divider, float smooth = 0.3f, float zSmooth = 0.05f) {
    CameraSetUp s;
    s.divider = divider;
    s.smooth = smooth;
    s.zSmooth = zSmooth;
    return s;
}

class SideTable : public CameraTest, public ::testing::WithParamInterface<SideCase> {};

// A divider too close to 0 counts as 1 with one warning per set-up; zero smooth times are the
// damping's own business (it floors them). Either way every value stays finite.
TEST_P(SideTable, SettlesAtTheCharactersXOverTheDivider) {
    const SideCase& c = GetParam();
    LoadCameraSettings(c.setUp, FlySetUp());
    StartRun();
    character->transform()->SetPosition({c.characterX, 0, 0});
    // A steady run keeps the z target moving, so the forward damping has work to do in all 300
    // frames while x settles.
    mover->forwardSpeed = 10;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        ASSERT_TRUE(Finite(CameraPosition())) << "frame " << frame;
        ASSERT_TRUE(Finite(follow->Velocity())) << "frame " << frame;
    }
    EXPECT_NEAR(CameraPosition().x, c.expectedX, 1e-3f);
    EXPECT_EQ(log.CountContaining("_xAxisDivider"), c.dividerWarnings);
    // The total is compared as well, so the divider warning is the only one allowed.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.dividerWarnings);
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, SideTable,
    ::testing::Values(SideCase{"DividerTwoInTheRightLane", With(2), 2.5f, 1.25f, 0},
                      SideCase{"ShippedDividerInTheRightLane", With(1.5f), 2.5f, 2.5f / 1.5f, 0},
                      SideCase{"DividerTwoInTheLeftLane", With(2), -2.5f, -1.25f, 0},
                      SideCase{"NegativeDivider", With(-2), 2.5f, -1.25f, 0},
                      SideCase{"ZeroDividerInTheCentreLane", With(0), 0, 0, 1},
                      SideCase{"ZeroDividerInTheRightLane", With(0), 2.5f, 2.5f, 1},
                      SideCase{"TinyDividerCountsAsOne", With(1e-7f), -2.5f, -2.5f, 1},
                      SideCase{"ZeroSmoothTimes", With(2, 0, 0), 2.5f, 1.25f, 0}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

TEST_F(CameraTest, BothDampingsShareTheZVelocityAndOnlyTheForwardOneMovesZ) {
    const CameraSetUp setUp;  // the shipped ground values
    LoadCameraSettings(setUp, FlySetUp());
    StartRun();
    // Puts the rig at the set-up's offset from the origin, so the calculation below starts from
    // the same known position.
    rig->transform()->SetPosition({0, 3.5f, -6});
    character->transform()->SetPosition({2.5f, 0, 0});
    mover->forwardSpeed = 10;

    // The follow worked out by hand: the forward damping first advances the shared z velocity,
    // the vector damping carries it on; x and y come from the vector, z from the forward one.
    Vector3 expected{0, 3.5f, -6};
    Vector3 velocity{};
    float characterZ = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        // The mover runs before the camera's LateUpdate, so the target already includes this
        // frame's step: on frame 1 it is 10 * kFrame - 6.
        characterZ += 10 * kFrame;
        const float targetZ = characterZ + setUp.offset.z;
        // This call changes velocity.z through its reference, and the vector call then starts from
        // the changed value. Swapping the two would give different z velocities, and so a
        // different path.
        const float z = Engine::Mathf::SmoothDamp(expected.z, targetZ, velocity.z, setUp.zSmooth, kFrame);
        const Vector3 v = Vector3::SmoothDamp(expected, {2.5f / setUp.divider, setUp.offset.y, targetZ}, velocity,
                                              setUp.smooth, kFrame);
        // v.z is dropped: the vector call affects z only through the velocity it leaves for the
        // next frame.
        expected = {v.x, v.y, z};
        const Vector3 p = CameraPosition();
        ASSERT_NEAR(p.x, expected.x, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(p.y, expected.y, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(p.z, expected.z, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(follow->Velocity().z, velocity.z, 1e-3f) << "frame " << frame;
    }
}

TEST_F(CameraTest, SecondShakeRestartsFromZeroAndZIsNeverShaken) {
    LoadCameraSettings({}, FlySetUp());
    StartRun();
    Step(40);  // the set-up switch tweens are over
    // The count of 1 further down can stand for the shake alone only if no switch tween is left
    // here.
    ASSERT_EQ(Engine::Tweens::ActiveCount(), 0);

    CharacterEvents::CharacterSlipped.Invoke();
    // Keeps a handle to the first shake, to show later that the second one ended it.
    const Engine::Tween first = follow->ShakeTween();
    EXPECT_TRUE(first.IsActive());
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
        Step();
        const Vector3 o = follow->ShakeOffset();
        // The bound is the set-up's shake strength of 0.25, applied to each axis separately with a
        // little room for rounding.
        EXPECT_LE(std::fabs(o.x), 0.25f + 1e-5f);
        EXPECT_LE(std::fabs(o.y), 0.25f + 1e-5f);
        EXPECT_EQ(o.z, 0.0f);
        largest = std::fmax(largest, std::fabs(o.x) + std::fabs(o.y));
    }
    // Without a lower limit, a shake that never moved anything would pass the bounds above.
    EXPECT_GT(largest, 0.01f);

    CharacterEvents::CharacterSlipped.Invoke();
    // No frame has been stepped since the event, so the offset must be cleared and the first tween
    // ended within the event call itself.
    EXPECT_EQ(follow->ShakeOffset(), Vector3::zero());
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(follow->ShakeTween().IsActive());
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1);

    // It fades out over its duration and leaves no offset behind.
    Step(20);
    EXPECT_FALSE(follow->ShakeTween().IsActive());
    EXPECT_EQ(follow->ShakeOffset(), Vector3::zero());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

struct ShakeKeyCase {
    std::string name;
    bool setUpChosen;
    bool paused;
    bool shakes;
};
void PrintTo(const ShakeKeyCase& c, std::ostream* os) { *os << c.name; }

class ShakeKeyTable : public CameraTest, public ::testing::WithParamInterface<ShakeKeyCase> {};

// C shakes whether or not the follow runs, but only once a set-up is current; while paused the
// camera stays put and the shake shows only after the resume.
TEST_P(ShakeKeyTable, CShakesOnlyWithASetUp) {
    const ShakeKeyCase& c = GetParam();
    LoadCameraSettings({}, FlySetUp());
    // Started by hand because StartRun also chooses the ground set-up, which the first case has to
    // do without.
    manager->Initialize();
    follow->Initialize();
    follow->StartSystem();
    if (c.setUpChosen) follow->UseGroundCameraSettings();
    if (c.paused) follow->Pause();
    // With the character at the origin this is already the ground set-up's resting place, so the
    // movement after the resume comes from the shake.
    rig->transform()->SetPosition({0, 3.5f, -6});
    input.KeyDown(1, Engine::KeyCode::C);
    Step();
    EXPECT_EQ(follow->ShakeTween().IsActive(), c.shakes);
    // Choosing a set-up starts a pitch and a field-of-view tween, and a shake adds one more: 0 in
    // the first case, 3 in the other two.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), (c.setUpChosen ? 2 : 0) + (c.shakes ? 1 : 0));
    Step(5);
    if (c.paused) {
        EXPECT_EQ(CameraPosition(), Vector3(0, 3.5f, -6));
        EXPECT_NE(follow->ShakeOffset(), Vector3::zero());
        follow->Resume();
        Step();
        EXPECT_NE(CameraPosition(), Vector3(0, 3.5f, -6));
    }
    if (!c.shakes) {
        EXPECT_EQ(follow->ShakeOffset(), Vector3::zero());
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShakeKeyTable,
                         ::testing::Values(ShakeKeyCase{"BeforeAnySetUp", false, false, false},
                                           ShakeKeyCase{"Running", true, false, true},
                                           ShakeKeyCase{"Paused", true, true, true}),
                         [](const ::testing::TestParamInfo<ShakeKeyCase>& info) { return info.param.name; });

TEST_F(CameraTest, SwitchesTweenPitchAndBothFieldsOfView) {
    LoadCameraSettings({}, FlySetUp());
    StartRun();
    Step(40);
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 18, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 60, 1e-3f);
    EXPECT_NEAR(bendCamera->fieldOfView(), 60, 1e-3f);

    // Each pitch on the way lies between the two set-ups: the read-back start never takes the
    // long way round.
    follow->UseFlyCameraSettings();
    // Carrying the last pitch forward checks for a steady rise from 18 to 28, so a swing the other
    // way fails on the frame where it happens.
    float previous = 18;
    for (int i = 0; i < 40; ++i) {
        Step();
        const float pitch = rig->transform()->eulerAngles().x;
        EXPECT_GE(pitch, previous - 1e-3f);
        EXPECT_LE(pitch, 28 + 1e-3f);
        EXPECT_NEAR(bendCamera->fieldOfView(), camera->fieldOfView(), 1e-5f);
        previous = pitch;
    }
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 28, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 70, 1e-3f);
    EXPECT_NEAR(bendCamera->fieldOfView(), 70, 1e-3f);
    EXPECT_EQ(follow->CurrentCameraSettings(), CameraGlobalSettings::Instance()->FlyCameraSettings());
}

TEST_F(CameraTest, SwitchingBackWithinTheDurationRunsBothSwitchesAtOnce) {
    LoadCameraSettings({}, FlySetUp());
    StartRun();
    Step(40);
    follow->UseFlyCameraSettings();
    Step(6);
    follow->UseGroundCameraSettings();
    Step();
    // Neither switch stops the other's pitch and field-of-view tweens.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 4);
    Step(25);  // the flight switch has ended, the ground one runs on
    // The flight switch has had 32 frames and the ground one 26, and the 0.5 s duration falls
    // between the two. Ten more frames bring the ground switch to 36, past its end.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 2);
    Step(10);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    // The ground values win because that switch ends last: its tweens are still running once the
    // flight ones are gone.
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 18, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView(), 60, 1e-3f);
    EXPECT_NEAR(bendCamera->fieldOfView(), 60, 1e-3f);
    EXPECT_EQ(follow->CurrentCameraSettings(), CameraGlobalSettings::Instance()->GroundCameraSettings());
}

}  // namespace
