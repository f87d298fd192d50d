/*
 * Checks the panel animations frame by frame: a show or hide is started with a counting callback,
 * Step advances the engine, and positions, scale, colour and the count are compared around the
 * expected last frame. The expected positions come from ScreenPoints, and the first test pins down
 * the numbers behind them. A 0.5 s duration is expected to end on frame 30, so one frame here
 * stands for 1/60 s. Instant calls have to finish before they return, except for the heal flash,
 * which fades either way.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "UI/ScreenPositionReferenceManager.h"
#include "UI/UIAnimations/CharacterPanelAnimation.h"
#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"
#include "UI/UIAnimations/UIHealScreenAnim.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "UI/UIAnimations/UISlideToScreen.h"
#include "UI/UISettings.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using namespace TulverminkRemaster::UI;

namespace {

// GoogleTest builds a new fixture object for each test, so these pointers start null and SetUp
// fills them again. The canvas has to exist before the panel, which is created as its child.
class PanelAnimationTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        panel = RectTransform::CreateObject("Panel", canvas);
    }
    // A full-screen part with a centre pivot, as the panels author them.
    RectTransform* Part(const std::string& name) {
        RectTransform* part = RectTransform::CreateObject(name, panel);
        part->SetAnchorMin({0, 0});
        part->SetAnchorMax({1, 1});
        part->SetSizeDelta({0, 0});
        return part;
    }
    // Compares world x and y only, within 0.01, because tweened positions carry rounding. The
    // streamed object name tells which of several parts missed its point.
    static void ExpectAt(const RectTransform* rect, Vector2 point) {
        EXPECT_NEAR(rect->position().x, point.x, 1e-2f) << rect->gameObject()->name();
        EXPECT_NEAR(rect->position().y, point.y, 1e-2f) << rect->gameObject()->name();
    }

    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
};

// The centre is half of 1080 x 1920. The edge points are not symmetric: Top lies 1920 above the
// centre (960 + 1920 = 2880), but Bottom lies 2880 below it (960 - 2880 = -1920). Left and Right
// are both 1080 away. Parts start and end at these points, so a changed number moves the
// animations too.
TEST_F(PanelAnimationTest, ScreenPointsFollowTheCanvasScreenSize) {
    auto* manager = GameObject::Create("Points")->AddComponent<ScreenPositionReferenceManager>();
    manager->Initialize();
    ASSERT_EQ(ScreenPositionReferenceManager::Instance(), manager);
    EXPECT_EQ(manager->Center(), Vector3(540, 960, 0));
    EXPECT_EQ(manager->Top(), Vector3(540, 2880, 0));
    EXPECT_EQ(manager->Bottom(), Vector3(540, -1920, 0));
    EXPECT_EQ(manager->Left(), Vector3(-540, 960, 0));
    EXPECT_EQ(manager->Right(), Vector3(1620, 960, 0));
    // Half of 1081 is 540.5, and the exact comparison with 540 requires the fraction to be
    // dropped.
    Screen::SetSize(1081, 1920);
    EXPECT_EQ(manager->Center().x, 540);
    // The window's reference size, not its pixels: the same points as headless.
    Screen::SetSize(540, 960);
    Canvas::SetReferenceSize({1080, 1920});
    // Half of the 540 x 960 window would be (270, 480), so this fails if the reference size is
    // ignored.
    EXPECT_EQ(manager->Center(), Vector3(540, 960, 0));
    EXPECT_EQ(ScreenPoints::Bottom(), Vector2(540, -1920));

    // A later manager must not take over: the first stays the instance, and the refusal is logged
    // exactly once.
    auto* second = GameObject::Create("Points2")->AddComponent<ScreenPositionReferenceManager>();
    second->Initialize();
    EXPECT_EQ(ScreenPositionReferenceManager::Instance(), manager);
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);
}

TEST_F(PanelAnimationTest, EscapeToEdgesMovesThePartsAndCallsBackOnTime) {
    auto* utilities = GameObject::Create("Utilities")->AddComponent<TulverminkRemaster::Utilities::UtilitiesMono>();
    utilities->Initialize();
    auto* anim = panel->gameObject()->AddComponent<UIEscapeToEdgesAnim>();
    RectTransform* bottom = Part("Bottom");
    // The arguments run top, bottom, left, right. Three are null, so the instant show also covers
    // a panel that has only some of its parts.
    anim->SetParts(nullptr, bottom, nullptr, nullptr);

    // Instant, with only a bottom part: at the centre and called back before the call returns.
    int calls = 0;
    anim->ShowAnimation([&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    ExpectAt(bottom, ScreenPoints::Center());

    // Four parts: each starts at its edge; the callback comes 30 frames later even with the
    // tweens stopped.
    RectTransform* top = Part("Top");
    RectTransform* left = Part("Left");
    RectTransform* right = Part("Right");
    anim->SetParts(top, bottom, left, right);
    anim->ShowAnimation([&] { ++calls; }, false);
    ExpectAt(top, ScreenPoints::Top());
    ExpectAt(left, ScreenPoints::Left());
    ExpectAt(right, ScreenPoints::Right());
    ExpectAt(bottom, ScreenPoints::Bottom());
    // 5 + 24 = 29 frames pass without a call, and the single step after them brings it. Killing
    // the tweens on frame 5 would lose a callback that hung on their completion.
    Step(5);
    for (RectTransform* part : {top, bottom, left, right}) Tweens::Kill(part);
    Step(24);
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);

    anim->HideAnimation([&] { ++calls; }, false);
    // One frame more than the 30 of the duration, so the parts are compared at rest.
    Step(31);
    EXPECT_EQ(calls, 3);
    ExpectAt(top, ScreenPoints::Top());
    ExpectAt(bottom, ScreenPoints::Bottom());

    // The callback dies with its panel when a scene change removes it within the duration.
    anim->HideAnimation([&] { ++calls; }, false);
    // 10 + 30 frames run past the 30-frame duration, so a callback that outlived the panel would
    // raise the count to 4.
    Step(10);
    Destroy(panel->gameObject());
    Step(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(PanelAnimationTest, PopupScalesOverTheDimAndCallsBackOnTheScale) {
    RectTransform* body = RectTransform::CreateObject("Body", panel);
    auto* dim = RectTransform::CreateObject("Dim", panel)->gameObject()->AddComponent<Image>();
    dim->SetColor({0.1f, 0.1f, 0.1f, 1});
    auto* anim = panel->gameObject()->AddComponent<UIPopupAnimation>();
    anim->SetParts(body->transform(), dim);

    int calls = 0;
    anim->ShowAnimation([&] { ++calls; }, false);
    EXPECT_EQ(body->localScale(), Vector3(0, 0, 0));
    // The dim was given alpha 1 above, so reading 0 before any frame has run shows that the start
    // of the animation resets it.
    EXPECT_EQ(dim->color().a, 0);
    Step(29);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body->localScale(), Vector3(1, 1, 1));
    // 0.6 is the default of the ScreenDimAlpha setting. Only alpha is animated, so red must still
    // be the 0.1 set at the top.
    EXPECT_NEAR(dim->color().a, 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(dim->color().r, 0.1f) << "the colour is kept";

    anim->HideAnimation([&] { ++calls; }, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(body->localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(dim->color().a, 0);

    // Settings are read at each start; a popup without a dim moves its scale only.
    ASSERT_TRUE(UISettings::LoadAndInitialize(R"({"_popupAnimationDuration":0.25})", "test").asset);
    anim->SetParts(body->transform(), nullptr);
    anim->ShowAnimation([&] { ++calls; }, false);
    // 0.25 s is 15 frames, half the earlier wait. The dim's alpha stays at the 0 left by the hide,
    // since the animation no longer holds that image.
    Step(15);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(dim->color().a, 0);
}

TEST_F(PanelAnimationTest, SlideEntersFromItsSideAndHealFlashAlwaysFades) {
    RectTransform* sheet = Part("Sheet");
    auto* slide = panel->gameObject()->AddComponent<UISlideToScreen>();
    // With false as the second argument the sheet enters from the bottom edge and leaves by the
    // same edge.
    slide->SetPanel(sheet, false);
    int calls = 0;
    slide->ShowAnimation([&] { ++calls; }, false);
    ExpectAt(sheet, ScreenPoints::Bottom());
    Step(30);
    EXPECT_EQ(calls, 1);
    ExpectAt(sheet, ScreenPoints::Center());
    slide->HideAnimation([&] { ++calls; }, true);
    EXPECT_EQ(calls, 2);
    ExpectAt(sheet, ScreenPoints::Bottom());

    auto* flash = RectTransform::CreateObject("Flash", panel)->gameObject()->AddComponent<Image>();
    // Red and transparent to begin with, so the opaque white expected after the hide can only come
    // from the animation.
    flash->SetColor({1, 0, 0, 0});
    auto* heal = panel->gameObject()->AddComponent<UIHealScreenAnim>();
    heal->SetImage(flash);
    heal->ShowAnimation([&] { ++calls; }, false);
    // The show calls back inside the call even though it is not instant: the count is 3 with no
    // frame stepped.
    EXPECT_EQ(calls, 3);
    // Instant or not, the hide starts opaque white and fades for 0.5 s.
    heal->HideAnimation([&] { ++calls; }, true);
    EXPECT_EQ(flash->color(), Color(1, 1, 1, 1));
    // Frame 15 of 30. Alpha only has to lie strictly between 0 and 1, so the check does not depend
    // on the exact shape of the fade.
    Step(15);
    EXPECT_GT(flash->color().a, 0.0f) << "half-way through the fade";
    EXPECT_LT(flash->color().a, 1.0f);
    EXPECT_EQ(calls, 3);
    Step(15);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(flash->color().a, 0);

    UINoAnimation none;
    // An empty callback must be accepted, so only the hide adds to the count.
    none.ShowAnimation({}, false);
    none.HideAnimation([&] { ++calls; }, false);
    EXPECT_EQ(calls, 5);
}

TEST_F(PanelAnimationTest, CharacterPanelMovesTheCameraBetweenItsMarkers) {
    Transform* camera = GameObject::Create("Camera")->transform();
    Transform* original = GameObject::Create("Original")->transform();
    Transform* target = GameObject::Create("Target")->transform();
    original->SetPosition({0, 3, -5});
    target->SetPosition({2, 1, -2});
    // The quarter turn makes the rotation visible to the test; with equal rotations, a camera that
    // moved without turning would still pass.
    target->SetRotation(Quaternion::Euler({0, 90, 0}));
    auto* anim = panel->gameObject()->AddComponent<CharacterPanelAnimation>();
    RectTransform* left = Part("Left");
    anim->SetParts(nullptr, nullptr, left, nullptr);
    anim->SetCamera(camera, original, target);

    int calls = 0;
    anim->ShowAnimation([&] { ++calls; }, false);
    EXPECT_EQ(camera->position(), original->position());
    Step(31);
    EXPECT_EQ(calls, 1);
    // The distance between the two points is compared with a tolerance, because the tweened
    // position need not match bit for bit.
    EXPECT_NEAR((camera->position() - target->position()).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(camera->eulerAngles().y, 90, 1e-2f);
    ExpectAt(left, ScreenPoints::Center());

    // The instant hide has to return both the camera and the left part before the call ends, as no
    // frame is stepped before the checks.
    anim->HideAnimation([&] { ++calls; }, true);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR((camera->position() - original->position()).magnitude(), 0, 1e-3f);
    ExpectAt(left, ScreenPoints::Left());
}

}  // namespace
