/*
 * Drives the pause popup through button taps and checks which container each panel sits in,
 * whether game time runs and whether the run has ended. A case starts the run timer, taps the
 * pause button, steps some frames, taps a choice and steps again. timerFired is the probe for
 * pausing: it stays false while the game is paused and turns true once enough running frames have
 * passed.
 */
#include <string>
#include <vector>

#include "HudPanelsTest.h"
#include "engine/task/Routines.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using namespace HudPanelsTests;

namespace {

enum class Choice { Resume, Close, Exit };

const char* Name(Choice c) {
    switch (c) {
        case Choice::Resume: return "Resume";
        case Choice::Close: return "Close";
        case Choice::Exit: return "Exit";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

class PausePanelTest : public HudPanelsTest {
protected:
    Engine::Button* ButtonFor(Choice c) const {
        switch (c) {
            case Choice::Resume: return pause->ResumeButton();
            case Choice::Close: return pause->CloseButton();
            case Choice::Exit: return pause->ExitButton();
        }
        return nullptr;
    }
    // Pauses through the HUD's button, the way a player does.
    bool PauseByButton() { return Click(hud->PauseButton()); }
};

TEST_F(PausePanelTest, PauseButtonOpensThePopupOverTheHudAndPausesTheGame) {
    StartRunTimer(0.5f);
    ASSERT_TRUE(PauseByButton());
    EXPECT_TRUE(IsOpenOnTop(pause, "OpenPopups"));
    EXPECT_TRUE(IsOpenOnTop(hud, "OpenPanels")) << "the HUD stays open underneath";
    // At 60 frames a second the 0.5 s timer needs 30 frames, so a timer that was still running
    // would have fired by now.
    Step(60);
    EXPECT_FALSE(timerFired) << "the game is paused";
    // The popup's dim covers the HUD.
    EXPECT_FALSE(PauseByButton());
    EXPECT_FALSE(Click(hud->PauseButton()));
}

TEST_F(PausePanelTest, PauseDoesNothingWhileATutorialStepWaits) {
    Engine::GameObject* stepObject = Engine::GameObject::Create("TutorialStep");
    auto* step = stepObject->AddComponent<TestSupport::FramesPanelAnimation>(1);
    // The routine waits for the next frame in an endless loop, so the step counts as waiting until
    // Stop is called on its handle.
    const Engine::RoutineHandle waiting = Engine::Routines::Start(*step, []() -> Engine::Task<> {
        for (;;) co_await Engine::NextFrame();
    });
    game->SetWaitingTutorialStep(waiting);

    struct Case {
        const char* name;
        bool stepEnds;  // the step has taken its move before the tap
        bool opens;
    };
    const std::vector<Case> cases = {{"step waiting", false, false}, {"step over", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stepEnds) waiting.Stop();
        Step();
        StartRunTimer(0.25f);
        EXPECT_TRUE(PauseByButton()) << "the HUD still takes the tap";
        Step(30);
        EXPECT_EQ(IsOpenOnTop(pause, "OpenPopups"), c.opens);
        // 30 frames are enough for the 0.25 s timer, so it must fire when the tap was ignored and
        // must stand still when the popup opened.
        EXPECT_EQ(timerFired, !c.opens) << "paused only when the popup opened";
    }
}

TEST_F(PausePanelTest, ResumeAndCloseHideThePopupThenResumeTheGame) {
    pause->SetAnimation(slow);
    for (Choice choice : {Choice::Resume, Choice::Close}) {
        SCOPED_TRACE(Name(choice));
        // The second round relies on this clearing timerFired, which the first round left true.
        StartRunTimer(0.25f);
        ASSERT_TRUE(PauseByButton());
        Step(3);
        ASSERT_TRUE(Click(ButtonFor(choice)));
        // The slow animation takes three steps to close: after two the popup is still in
        // OpenPopups, after the third it is in InactivePopups.
        Step(2);
        EXPECT_TRUE(IsOpenOnTop(pause, "OpenPopups")) << "still closing";
        Step(1);
        EXPECT_TRUE(IsHidden(pause, "InactivePopups"));
        EXPECT_FALSE(timerFired) << "resumed only now";
        // 0.25 s is 15 frames at 60 a second, so 16 leave one to spare.
        Step(16);
        EXPECT_TRUE(timerFired);
        EXPECT_TRUE(IsOpenOnTop(hud, "OpenPanels"));
        EXPECT_EQ(gameEnded, 0);
    }
}

TEST_F(PausePanelTest, ExitEndsTheRunOverTheMoneyBarAndLeavesTheGamePaused) {
    StartRunTimer(0.25f);
    ASSERT_TRUE(PauseByButton());
    ASSERT_TRUE(Click(pause->ExitButton()));
    Step(30);
    EXPECT_TRUE(IsHidden(hud, "InactivePanels"));
    EXPECT_TRUE(IsHidden(pause, "InactivePopups"));
    EXPECT_TRUE(IsOpenOnTop(money, "Money"));
    EXPECT_TRUE(IsOpenOnTop(dead, "OpenPanels"));
    EXPECT_EQ(gameEnded, 1);
    Step(60);
    EXPECT_FALSE(timerFired) << "the run stays paused under the end-of-run panel";
}

TEST_F(PausePanelTest, OnlyTheFirstChoiceOfAnOpeningCountsWhileThePopupCloses) {
    pause->SetAnimation(slow);
    struct Case {
        Choice first;
        Choice second;
    };
    // The pairs that begin with Exit must end the run and the others must resume it, whatever
    // comes second.
    const std::vector<Case> cases = {
        {Choice::Exit, Choice::Exit},   {Choice::Resume, Choice::Exit},  {Choice::Close, Choice::Exit},
        {Choice::Exit, Choice::Resume}, {Choice::Resume, Choice::Close}, {Choice::Exit, Choice::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.first)) + " then " + Name(c.second));
        // Back to a running game with the HUD on top and nothing else open.
        manager->HidePanel(*dead, {}, true);
        manager->HideMoneyPanel({}, true);
        manager->ShowPanelToTop<TulverminkRemaster::UI::GameplayPanelData>(*hud, {}, {}, true);
        // A case that began with Exit leaves the game paused, and the next run timer could not
        // fire without this.
        game->ResumeGame();
        gameEnded = 0;
        Step();

        StartRunTimer(0.25f);
        ASSERT_TRUE(PauseByButton());
        Step(3);
        ASSERT_TRUE(Click(ButtonFor(c.first)));
        // One step is fewer than the three the slow animation needs, so the second tap lands while
        // the popup is still closing.
        Step();
        ASSERT_TRUE(Click(ButtonFor(c.second))) << "the buttons are still live while the popup closes";
        Step(40);

        const bool exited = c.first == Choice::Exit;
        EXPECT_TRUE(IsHidden(pause, "InactivePopups"));
        EXPECT_EQ(gameEnded, exited ? 1 : 0);
        EXPECT_EQ(IsOpenOnTop(dead, "OpenPanels"), exited);
        EXPECT_EQ(IsHidden(hud, "InactivePanels"), exited);
        EXPECT_EQ(timerFired, !exited) << "resumed exactly when the first choice resumed";
    }
}

TEST_F(PausePanelTest, ShowingThePopupAgainTakesANewDecision) {
    pause->SetAnimation(slow);
    StartRunTimer(0.25f);
    ASSERT_TRUE(PauseByButton());
    Step(3);
    ASSERT_TRUE(Click(pause->ResumeButton()));
    Step(3);
    ASSERT_TRUE(IsHidden(pause, "InactivePopups"));
    // The decision outlives the closing; showing the popup again is what clears it.
    EXPECT_TRUE(pause->IsDecided());

    ASSERT_TRUE(PauseByButton());
    EXPECT_FALSE(pause->IsDecided());
    Step(3);
    ASSERT_TRUE(Click(pause->ExitButton()));
    Step(10);
    EXPECT_TRUE(IsOpenOnTop(dead, "OpenPanels"));
    EXPECT_EQ(gameEnded, 1);
}

TEST_F(PausePanelTest, PowerCountdownKeepsDrainingWhilePaused) {
    const Engine::AssetReference fly{"sprites/icons/fly.png"};
    const Engine::AssetReference charge{"sprites/icons/power_fly.png"};
    hud->UsePowerUp(1.0f, fly, charge);
    ASSERT_TRUE(PauseByButton());
    // 61 frames cover the 1 s countdown with the popup open throughout, so the countdown does not
    // depend on the paused game time.
    Step(61);
    EXPECT_FALSE(hud->IsPowerUpUsing());
    EXPECT_EQ(hud->PowerUpIcon()->sprite().path, charge.path);
    EXPECT_TRUE(IsOpenOnTop(pause, "OpenPopups"));
}

}  // namespace
