// The run's screens as the window draws them: a real run built the way start-up builds it, on a
// player data folder of its own, stepped at 1/60 s from a fixed seed and a fixed clock.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "Camera/CameraFollow.h"
#include "GameEvents.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/GameplayInitializer.h"
#include "Gameplay/ScoreManager.h"
#include "RenderHarness.h"
#include "Scenes/RunStartup.h"
#include "StorageTempFolder.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/MoneyPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/RenderSettings.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace RenderTestSupport;
using namespace TulverminkRemaster;

namespace {

namespace Ch = Gameplay::Character;
// Engine and the harness both name an Image.
using Frame = RenderTestSupport::Image;

bool Shown(const Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

class RunScreenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        // The game's events are static and outlive a run; a run of an earlier test must not answer.
        ClearStaticEvents();
        RenderSettings::LoadAndInitialize();
        // The window's UI is authored in reference units and scaled onto the 540 x 960 screen.
        Canvas::SetReferenceSize({1080, 1920});
        _clock.SetUtcTicks(Time::UnixEpochTicks + 1'700'000'000LL * Time::TicksPerSecond);
        Time::SetClock(&_clock);
        Input::SetSource(&input);

        _startup = std::make_unique<Scenes::RunStartup>();
        std::string error;
        ASSERT_TRUE(_startup->Start(_folder.Path(), error, true)) << error;
        scene = _startup->BuildRun();
        Task<void> start = scene.initializer->Initialize();
        for (int i = 0; i < 60 && !start.IsCompleted(); ++i) Step();
        ASSERT_TRUE(start.IsCompletedSuccessfully()) << "the run did not start within 60 frames";
        Ch::CharacterEvents::CharacterDead.Subscribe(*scene.run, [this] { ++deaths; });
    }

    void TearDown() override {
        Input::SetSource(nullptr);
        Time::SetClock(nullptr);
        RenderTest::TearDown();
        ClearStaticEvents();
        // After the reset, as the window's services end after its last frame.
        _startup.reset();
    }

    static void ClearStaticEvents() {
        GameEvents::GameContinuedAfterDead.Clear();
        GameEvents::GameStarted.Clear();
        GameEvents::MoneySpend.Clear();
        GameEvents::AdWatched.Clear();
        GameEvents::GameEnded.Clear();
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
    }

    // A key press in the given frame, released in the next.
    void PressAt(std::int64_t frame, KeyCode key) { input.KeyDown(frame, key).KeyUp(frame + 1, key); }

    // Steps until `done`, for at most `frames` frames; true when `done` came.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    // Steps, without steering, until the character's first death and the continue offer that
    // follows it; then lets the popup's opening settle.
    void RunToContinueOffer() {
        ASSERT_TRUE(StepUntil([this] { return deaths > 0; }, 60 * 60)) << "no death within a minute";
        ASSERT_TRUE(StepUntil([] { return Shown(UI::ContinuePanel::Instance()); }, 5 * 60))
            << "no continue offer within 5 s of the death";
        Step(40);
    }


    ScriptedInputSource input;
    Scenes::GameScene scene;
    int deaths = 0;

private:
    TestSupport::StorageTempFolder _folder;
    ManualClock _clock;
    std::unique_ptr<Scenes::RunStartup> _startup;
};

TEST_F(RunScreenTest, FiveSecondsIntoARunTheTrackTheCharacterAndTheHudMatchTheirGolden) {
    // The seeded track opens with a bar to crouch under and then a barrier to jump.
    PressAt(140, KeyCode::S);
    PressAt(200, KeyCode::Space);
    const auto frame = static_cast<int>(Time::frameCount());
    ASSERT_LT(frame, 300);
    const Frame image = Capture(300 - frame);

    ASSERT_EQ(deaths, 0) << "the scripted moves no longer clear the seeded track's first obstacles";
    const UI::GameplayPanel* hud = UI::GameplayPanel::Instance();
    ASSERT_TRUE(Shown(hud));
    EXPECT_GT(scene.score->Score(), 0);
    ASSERT_NE(hud->CoinText(), nullptr);
    EXPECT_EQ(hud->CoinText()->text(), std::to_string(scene.rig.collectables->CollectedCoins));
    ExpectMatchesGolden(image, "run_hud");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The camera is in its ground set-up from the run's first frame: no frame shows it still turning
// down to the road (which showed the ground's edge as a dark band across the road).
TEST_F(RunScreenTest, TheFirstFramesOfARunShowTheRoadFromTheSettledCamera) {
    // The heal panel's first hide flashes white and the HUD slides in; in the game the loading
    // cover hides both. Settled, the frame shows the road as the camera first sees it.
    Engine::Tweens::KillAll(/*complete=*/true);
    const Frame image = Capture(1);
    ASSERT_NE(scene.rig.cameraFollow, nullptr);
    EXPECT_NEAR(scene.rig.cameraFollow->transform()->eulerAngles().x, 18.0f, 0.01f);
    EXPECT_FLOAT_EQ(scene.rig.camera->fieldOfView(), 60.0f);
    // Down the road in front of the camera, beside the character: the road's front edge lies
    // across rows 660 to 715, and no row there may stand out from the one above it.
    for (int x : {60, 150, 400, 480}) {
        for (int row = 620; row < 760; ++row) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(image.At(x, row, c) - image.At(x, row - 1, c)));
            EXPECT_LE(worst, 6) << "a band across the road at x " << x << ", row " << row;
        }
    }
    ExpectMatchesGolden(image, "run_start");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The power bar shows its value: half a charge fills the left half of the bar and leaves the
// background showing on the right.
TEST_F(RunScreenTest, AHalfChargedPowerBarIsFilledToItsMiddle) {
    UI::GameplayPanel* hud = UI::GameplayPanel::Instance();
    ASSERT_TRUE(Shown(hud));
    hud->UpdatePowerSlider(0.5f, false, hud->PowerUpIcon()->sprite(), 0.5f);
    const Frame image = Capture(45);
    ASSERT_FLOAT_EQ(hud->PowerUpSlider()->value(), 0.5f);

    // The bar spans x 140 to 440 and rows 865 to 895 of the 540 x 960 screen; its fill area is
    // 4 px in from each edge, so the fill ends at x 290.
    struct Probe {
        int x;
        bool filled;
    };
    const int row = 880;
    for (Probe p : {Probe{150, true}, Probe{220, true}, Probe{285, true}, Probe{296, false}, Probe{360, false},
                    Probe{430, false}}) {
        const int r = image.At(p.x, row, 0), g = image.At(p.x, row, 1), b = image.At(p.x, row, 2);
        if (p.filled) {
            EXPECT_LT(r, 100) << "x " << p.x << ": (" << r << ", " << g << ", " << b << ")";
            EXPECT_GT(b, 180) << "x " << p.x;
        } else {
            EXPECT_GT(r, 230) << "x " << p.x << ": (" << r << ", " << g << ", " << b << ")";
            EXPECT_GT(g, 230) << "x " << p.x;
        }
    }
    ExpectMatchesGolden(image, "hud_power_half");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RunScreenTest, AfterADeathTheContinuePopupOverTheDimmedRunMatchesItsGolden) {
    RunToContinueOffer();
    if (HasFatalFailure()) return;
    const Frame image = Capture(1);

    const UI::ContinuePanel* offer = UI::ContinuePanel::Instance();
    EXPECT_TRUE(offer->IsCountdownActive());
    EXPECT_FALSE(offer->HasDecided());
    // The HUD gives way to the money bar while the offer is open.
    EXPECT_FALSE(Shown(UI::GameplayPanel::Instance()));
    EXPECT_TRUE(Shown(UI::MoneyPanel::Instance()));
    EXPECT_FALSE(Shown(UI::DeadPanel::Instance()));
    ExpectMatchesGolden(image, "continue");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RunScreenTest, WhenTheContinueRunsOutTheEndOfRunPanelOverTheMoneyBarMatchesItsGolden) {
    RunToContinueOffer();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([] { return Shown(UI::DeadPanel::Instance()); }, 10 * 60))
        << "the end-of-run panel did not open within 10 s of the offer";
    // After the panel's pop, the blocks' pops one after another and the edge parts' slide.
    const Frame image = Capture(90);

    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(Shown(UI::ContinuePanel::Instance()));
    EXPECT_TRUE(Shown(UI::MoneyPanel::Instance()));
    ExpectMatchesGolden(image, "end_of_run");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
