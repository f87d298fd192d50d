/*
 * Checks that a run freezes and picks up again, both through the game manager's own pause and
 * through the application going to the background. The fixture's helper compares the pausable
 * systems, mover and animator with one expected state, and the tests add what the player would
 * notice: position, timers and panel calls. The absence test measures time by the fixture's clock,
 * which it moves by hand while the application is paused.
 */
#include <string>
#include <vector>

#include "Camera/CurvedWorldManager.h"
#include "GameRunTest.h"
#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/Application.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay;
using namespace TulverminkRemaster::Gameplay::Character;

class PauseTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        prefs->SetTutorialCompleted();
    }

    // Every pausable system, the current mover and the current animation controller.
    void ExpectRunPaused(bool paused) {
        for (General::PausableGameSystem* system : scene.gameManager->StoppableSystems())
            EXPECT_EQ(system->IsPaused(), paused);
        EXPECT_EQ(CharacterMovementAbstract::CurrentInstance()->IsPaused(), paused);
        EXPECT_EQ(CharacterAnimationControllerAbstract::CurrentInstance()->IsPaused(), paused);
        // The world bend is no pausable system: it follows the feet through pauses.
        EXPECT_TRUE(scene.rig.curvedWorld->SystemShouldRun());
    }
};

TEST_F(PauseTest, PauseStopsTheTimersAndTheRunAndResumeStartsBothAgain) {
    StartRun();
    Step(10);
    int fired = 0;
    // The timer gets 15 steps before the pause and 30 after it. The 60 paused steps in between are
    // more than both together, so a timer that kept counting would have fired by the check below.
    Services::PausableTimerManager::Instance()->AddNewTimer([&] { ++fired; }, 0.5f);
    Step(15);

    scene.gameManager->PauseGame();
    ExpectRunPaused(true);
    const float zPaused = Position().z;
    Step(60);
    EXPECT_EQ(Position().z, zPaused) << "nothing moves the character while paused";
    EXPECT_EQ(fired, 0) << "the timer stopped with the game";

    scene.gameManager->ResumeGame();
    ExpectRunPaused(false);
    Step(30);
    EXPECT_EQ(fired, 1) << "the timer's other half ran after the resume";
    EXPECT_GT(Position().z, zPaused + 3.0f);
    EXPECT_EQ(panels.Calls(), (std::vector<std::string>{"ShowGameplayPanel", "HideMoneyPanel"}))
        << "pausing and resuming ask for no panel";
}

TEST_F(PauseTest, ComingBackAfterMoreThanTheAllowedAbsenceEndsTheRunWithoutAContinueOffer) {
    struct Case {
        const char* what;
        double secondsAway;
        bool ends;
    };
    // The shipped limit is 600 s; exactly the limit still counts as a short break.
    const std::vector<Case> cases = {
        {"600 s away", 600, false},
        {"601 s away", 601, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        StartRun();
        Step(10);
        // Drops the two calls the start itself made, so that the list below holds just what the
        // return caused.
        panels.Clear();

        Engine::Application::SendApplicationPause(true);
        Step();
        // The clock moves between the pause and the resume, so the whole jump counts as absence.
        // With 600 the run goes on; one second more ends it.
        clock.AdvanceSeconds(c.secondsAway);
        Engine::Application::SendApplicationPause(false);
        Engine::Application::SendApplicationFocus(true);
        Step();

        if (c.ends) {
            EXPECT_EQ(panels.Calls(), (std::vector<std::string>{"HideContinuePanel(instant)",
                                                                "HideGameplayPanel(instant)", "ShowMoneyPanel",
                                                                "ShowDeadPanel"}));
            ExpectRunPaused(true);
        } else {
            EXPECT_TRUE(panels.Calls().empty());
            ExpectRunPaused(false);
        }
        const float z = Position().z;
        Step(30);
        // One comparison serves both cases: the character must have moved when the run goes on and
        // must stand still when it ended.
        EXPECT_EQ(Position().z > z, !c.ends);
        EXPECT_EQ(scene.gameManager->ContinuedAmount(), 0);
    }
}

}  // namespace
}  // namespace RunFlowTests
