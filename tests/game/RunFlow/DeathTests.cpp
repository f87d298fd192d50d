/*
 * Plays whole runs frame by frame on a track with barriers and checks what a death sets off: which
 * panels are asked for and in what order, which systems pause, and how a continue takes the run up
 * again. The helpers form one path: StartBarrierRun, then RunToDeath, RunToOffer and Continue,
 * with each test stopping where its question is answered. The death counter, fed by an event
 * subscription, and the recorded panel calls are the state the waiting helpers compare against.
 * Table-driven tests call Restart between cases.
 */
#include <optional>
#include <string>
#include <vector>

#include "GameRunTest.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/services/Analytics.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay;
using namespace TulverminkRemaster::Gameplay::Character;

constexpr const char* kBarrier = "templates/obstacles/Barrier.json";

// A run on a track with a barrier in the middle lane every 20 units: the character, steering
// nowhere, dies at each one it meets unprotected.
class DeathTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        prefs->SetTutorialCompleted();
        deaths = 0;
    }

    void StartBarrierRun() {
        UseTestMap(Section(4, ObstacleEntry(1, kBarrier, 0, 10)));
        StartRun();
        CharacterEvents::CharacterDead.Subscribe([this] { ++deaths; });
    }

    // Steps until the next death; false when none came within `seconds`.
    bool RunToDeath(float seconds = 10) {
        // One run can hold several deaths, so the wait is measured from the count at entry: with
        // five already counted, it ends when the sixth arrives.
        const int before = deaths;
        return StepUntil([&] { return deaths > before; }, seconds);
    }
    // Steps until the after-death panels have been asked for once more.
    bool RunToOffer(float seconds = 5) {
        // Both possible panels are summed, so the same wait serves a continue offer and the end of
        // the run; the caller then tells them apart from the recorded calls.
        auto offers = [this] { return panels.Count("ShowContinuePanel") + panels.Count("ShowDeadPanel"); };
        const int before = offers();
        return StepUntil([&] { return offers() > before; }, seconds);
    }
    // What the continue panel does once it has been paid: the count first, then the event and the
    // run controller's continue.
    void Continue() {
        GameManager* manager = GameManager::Instance();
        manager->SetContinuedAmount(manager->ContinuedAmount() + 1);
        GameEvents::GameContinuedAfterDead.Invoke();
        manager->ResumeGameAfterDead();
    }

    int deaths = 0;
};

TEST_F(DeathTest, EveryDeathOffersTheContinueUntilTheAllowedContinuesAreUsed) {
    struct Case {
        const char* what;
        int maxContinueCount;
        int continueOffers;  // then one end-of-run panel
    };
    const std::vector<Case> cases = {
        {"five continues allowed", 5, 5},
        {"no continue allowed", 0, 0},
        {"one continue allowed", 1, 1},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        // Patched after the restart and before the run starts, so the whole run is played under
        // this case's limit.
        PatchGlobalData("_maxContinueCount", c.maxContinueCount);
        StartBarrierRun();
        // Drops the calls made while starting the run, because the checks below compare the
        // complete list.
        panels.Clear();

        // One round more than there are offers: with one continue allowed, death 1 brings
        // ShowContinuePanel and death 2 brings ShowDeadPanel.
        for (int death = 1; death <= c.continueOffers + 1; ++death) {
            SCOPED_TRACE("death " + std::to_string(death));
            ASSERT_TRUE(RunToDeath());
            // Only the HUD's switch-off comes at the death; the rest waits for the death animation.
            EXPECT_EQ(panels.Calls(), std::vector<std::string>{"MakeGameplayPanelNonInteractable"});
            ASSERT_TRUE(RunToOffer());
            const bool offersContinue = death <= c.continueOffers;
            const char* offer = offersContinue ? "ShowContinuePanel" : "ShowDeadPanel";
            EXPECT_EQ(panels.Calls(), (std::vector<std::string>{"MakeGameplayPanelNonInteractable",
                                                                "HideGameplayPanel", "ShowMoneyPanel", offer}));
            // Cleared before continuing, so a panel call made by the continue itself would show up
            // in the next round's first check.
            panels.Clear();
            if (offersContinue) Continue();
        }
        EXPECT_EQ(scene.gameManager->ContinuedAmount(), c.continueOffers);
        EXPECT_EQ(EventCount("GameStarted"), 1);
    }
}

TEST_F(DeathTest, ADeathPausesOnlyTheDeadStopSystemsAndLeavesTheTimersRunning) {
    StartBarrierRun();
    int timerFired = 0;
    ASSERT_TRUE(RunToDeath());
    // The timer is added after the death, so it can only fire if timers still advance while the
    // character is dead.
    Services::PausableTimerManager::Instance()->AddNewTimer([&] { ++timerFired; }, 0.25f);

    const std::vector<General::PausableGameSystem*> deadStop = scene.gameManager->DeadStopSystems();
    for (General::PausableGameSystem* system : scene.gameManager->StoppableSystems()) {
        // Checked in both directions: a system on the dead-stop list must be paused, and one
        // outside it must still run.
        const bool stops = std::find(deadStop.begin(), deadStop.end(), system) != deadStop.end();
        EXPECT_EQ(system->IsPaused(), stops);
    }
    EXPECT_TRUE(scene.rig.manager->CharacterDead());
    Step(30);
    EXPECT_EQ(timerFired, 1) << "timers are not paused at death";
}

TEST_F(DeathTest, AContinueHealsTheCharacterResumesTheRunAndSendsMapContinued) {
    struct Case {
        const char* what;
        bool analyticsFail;
        std::vector<Engine::Analytics::DesignEvent> designEvents;
    };
    const std::vector<Case> cases = {
        {"analytics working", false, {{"Classic Road:GameStarted", std::nullopt}, {"Classic Road:MapContinued", std::nullopt}}},
        {"analytics failing", true, {}},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        // Set before the run starts, because the expected list also covers the GameStarted event
        // sent at the start.
        Engine::Analytics::SetSendsFail(c.analyticsFail);
        StartBarrierRun();
        ASSERT_TRUE(RunToDeath());
        ASSERT_TRUE(RunToOffer());
        // Taken when the offer appears, which is after the death animation, so the distance below
        // counts only movement since the continue.
        const float zAtDeath = Position().z;
        Continue();

        EXPECT_FALSE(scene.rig.manager->CharacterDead());
        for (General::PausableGameSystem* system : scene.gameManager->StoppableSystems())
            EXPECT_FALSE(system->IsPaused());
        EXPECT_FALSE(CharacterMovementAbstract::CurrentInstance()->IsPaused());
        Step(30);
        EXPECT_GT(Position().z, zAtDeath + 3.0f) << "the run goes on";
        EXPECT_EQ(Engine::Analytics::DesignEvents(), c.designEvents);
        EXPECT_EQ(EventCount("GameStarted"), 1) << "a continue is not a new run";
        // The revival's protection carries the character through the barrier it died at.
        EXPECT_EQ(deaths, 1);
    }
}

TEST_F(DeathTest, TheDeathCallbackIsDroppedOnceTheRunControllerIsGone) {
    StartBarrierRun();
    panels.Clear();
    ASSERT_TRUE(RunToDeath());
    // RunToDeath returns before the after-death panels are asked for, so the controller goes while
    // that step is still pending; the long wait that follows gives it ample time to show itself.
    Engine::Destroy(scene.gameManager->gameObject());
    Step(5 * 60);
    EXPECT_EQ(panels.Calls(), std::vector<std::string>{"MakeGameplayPanelNonInteractable"});
}

}  // namespace
}  // namespace RunFlowTests
