// The loading screen as the window draws it: the splash half-way through its logos, the cover in
// place, and the heal flash fading over the run's screen.

#include <iostream>
#include <string>

#include "RenderHarness.h"
#include "Scenes/LoadingPanelBuilder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/UIAnimations/UIHealScreenAnim.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using namespace RenderTestSupport;
using namespace TulverminkRemaster;

namespace {

using Frame = RenderTestSupport::Image;

// Gives each test a newly built loading panel on a canvas set-up of its own; the tests start an
// animation on it, step a counted number of frames and look at the last one.
class LoadingScreenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        RenderSettings::LoadAndInitialize();
        // The reference has the same 9:16 shape as the harness's 540 x 960 window, at twice its
        // size.
        Canvas::SetReferenceSize({1080, 1920});
        panel = Scenes::BuildLoadingPanel().panel;
    }

    UI::LoadingPanel* panel = nullptr;
};

TEST_F(LoadingScreenTest, TheSplashAtOneAndAHalfSecondsMatchesItsGolden) {
    panel->InitializeScreen(UI::LoadingScreenPanelData::StartScreenPanelData());
    panel->ShowIcons({});
    // 90 frames at 60 a second are the second and a half in the test's name.
    ExpectMatchesGolden(Capture(90), "splash");
    // A logged error fails the test even when the picture stays within the golden's tolerance.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LoadingScreenTest, TheCoverInPlaceMatchesItsGolden) {
    panel->InitializeScreen(UI::LoadingScreenPanelData::NormalScreenPanelData());
    bool covered = false;
    panel->RunAnimationTopToCenter([&] { covered = true; });
    const Frame image = Capture(61);
    // The callback runs inside the captured frames, so the flag is read after them. It shows that
    // the slide reached its end, not just a place close to it.
    EXPECT_TRUE(covered);
    ExpectMatchesGolden(image, "loading_cover");
}

// The heal flash over a black screen: opaque white when the hide starts, clear 0.5 s later.
TEST_F(LoadingScreenTest, TheHealFlashFadesFromWhiteToClearInHalfASecond) {
    // Takes the whole canvas of the panel away, so panel must not be used from here on.
    Destroy(panel->transform()->root()->gameObject());
    auto* canvasRect = RectTransform::CreateObject("Canvas");
    canvasRect->gameObject()->AddComponent<Canvas>();
    auto* flashRect = RectTransform::CreateObject("Flash", canvasRect);
    // Anchors in opposite corners with no extra size stretch the flash over the whole canvas, so
    // the centre pixel read below lies under it.
    flashRect->SetAnchorMin({0, 0});
    flashRect->SetAnchorMax({1, 1});
    flashRect->SetSizeDelta({0, 0});
    auto* flash = flashRect->gameObject()->AddComponent<Engine::Image>();
    auto* heal = flashRect->gameObject()->AddComponent<UI::UIHealScreenAnim>();
    heal->SetImage(flash);
    Capture(1);
    heal->HideAnimation({}, true);
    // The three captures follow on from each other: they show frames 1, 15 and 31 of the fade,
    // about 0.02 s, 0.25 s and 0.52 s, the last just past its end.
    const Frame start = Capture(1);
    const Frame middle = Capture(14);
    const Frame end = Capture(16);
    // One channel of the centre pixel is enough, since white fading over black passes through
    // greys only.
    const int x = Width / 2;
    const int y = Height / 2;
    EXPECT_GE(start.At(x, y, 0), 230) << "near opaque white one frame into the fade";
    EXPECT_LT(middle.At(x, y, 0), start.At(x, y, 0));
    EXPECT_GT(middle.At(x, y, 0), end.At(x, y, 0));
    EXPECT_LE(end.At(x, y, 0), 16) << "clear once the fade is over";
}

}  // namespace
