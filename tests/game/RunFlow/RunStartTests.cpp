/*
 * Starts whole game runs in a built scene and checks the state the start leaves behind: system
 * lists, live instances, raised events, analytics, remote steps and paused input. Most tests go
 * straight through StartRun. Those that must act between building the scene and starting it call
 * Maps and BuildGameScene themselves, then BeginRun or the initializer's own task. Table tests
 * restart between rows, and whatever a row varies has to be in place before its start, because the
 * start is what reads it.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "engine/localization/Localization.h"
#include "Camera/CameraFollow.h"
#include "Camera/CurvedWorldManager.h"
#include "Camera/GroundManager.h"
#include "GameRunTest.h"
#include "PersistantKeys.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "Gameplay/SectionController.h"
#include "Services/DoubleTapDetector.h"
#include "Services/SwipeDetector.h"
#include "Services/Timer/PausableTimerManager.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/services/Analytics.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay;
using namespace TulverminkRemaster::Gameplay::Character;
using Kind = TestSupport::RecordingRemoteSteps::Kind;

// The tutorial counts as completed by default, so input is live from the first frame unless a test
// rewrites the stored flag.
class RunStartTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // Has to follow the base SetUp, since prefs comes from the base fixture and not from this
        // class.
        prefs->SetTutorialCompleted();
    }
};

// The event name is the map's display name in the selected language, then ":GameStarted". The
// third row keeps Turkish selected but empties the map list, so the name part becomes empty: it
// falls back neither to English nor to an id.
TEST_F(RunStartTest, TheRunsDesignEventIsNamedByTheLocalizedMapName) {
    struct Row {
        int locale;        // list position: 0 English, 1 Turkish
        bool withCatalogue;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {0, true, "Classic Road:GameStarted"},
        {1, true, "Klasik Yol:GameStarted"},
        {1, false, ":GameStarted"},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        // SetUp has already prepared a fresh game for the first row, so only later rows restart.
        if (!first) Restart();
        first = false;
        Engine::Localization::SelectLocaleAt(row.locale);
        // Loads a catalogue that is valid but lists no maps. It has to come after Restart and
        // before StartRun, because the event is sent during the start.
        if (!row.withCatalogue)
            ASSERT_TRUE(Services::NonConsumableItemSettings::LoadAndInitialize(R"({"_nonConsumableMaps": []})", "empty"));
        StartRun();
        // An assertion that stops the test, because front() on an empty list is undefined
        // behaviour.
        ASSERT_FALSE(Engine::Analytics::DesignEvents().empty());
        EXPECT_EQ(Engine::Analytics::DesignEvents().front().name, row.expected);
    }
}

// Vector equality compares element by element, so this test fixes the order of the systems as well
// as their membership. Adding or moving a system in the run controller means updating the lists
// here.
TEST_F(RunStartTest, TheRunStartsEverySystemInListOrderWithTheFlightPairStartedButPaused) {
    StartRun();
    const Scenes::CharacterRig& rig = scene.rig;

    ASSERT_EQ(GameManager::Instance(), scene.gameManager);
    const std::vector<General::GameSystem*> all = {scene.score,       rig.cameraFollow,       scene.speed,
                                                   rig.curvedWorld,   rig.deadSensor,         rig.manager,
                                                   scene.sections,    rig.collisionDetector,  rig.inputManager,
                                                   rig.shadowController, rig.magnet,          rig.groundManager};
    // Same order as the full list, with the curved world left out: eleven of the twelve systems
    // can be stopped.
    const std::vector<General::PausableGameSystem*> stoppable = {
        scene.score,    rig.cameraFollow,      scene.speed,      rig.deadSensor,       rig.manager, scene.sections,
        rig.collisionDetector, rig.inputManager, rig.shadowController, rig.magnet, rig.groundManager};
    // The smaller set for a death. The camera, character manager, collision detector, magnet and
    // ground manager are stoppable but are not part of it.
    const std::vector<General::PausableGameSystem*> deadStop = {scene.score,    scene.speed,      rig.deadSensor,
                                                                scene.sections, rig.inputManager, rig.shadowController};
    EXPECT_EQ(scene.gameManager->GameSystems(), all);
    EXPECT_EQ(scene.gameManager->StoppableSystems(), stoppable);
    EXPECT_EQ(scene.gameManager->DeadStopSystems(), deadStop);
    for (General::GameSystem* system : all) EXPECT_TRUE(system->SystemShouldRun());

    // Every system registered the scene's own object.
    EXPECT_EQ(ScoreManager::Instance(), scene.score);
    EXPECT_EQ(GameSpeedMultiplierCalculator::Instance(), scene.speed);
    EXPECT_EQ(SectionController::Instance(), scene.sections);
    EXPECT_EQ(CharacterCollectableManager::Instance(), rig.collectables);
    EXPECT_EQ(Services::SwipeDetector::Instance(), rig.swipeDetector);
    EXPECT_EQ(Services::DoubleTapDetector::Instance(), rig.doubleTapDetector);
    EXPECT_EQ(UI::GameUIManager::Instance(), scene.uiManager);
    EXPECT_EQ(UI::UIManager::CurrentUIManager(), scene.uiManager);
    EXPECT_EQ(CharacterOutlets::RunFlow(), scene.gameManager);

    // The ground pair runs the character; the flight pair waits, started and paused, for a power.
    EXPECT_EQ(CharacterMovementAbstract::CurrentInstance(), rig.groundMovement);
    EXPECT_EQ(CharacterAnimationControllerAbstract::CurrentInstance(), rig.groundAnimation);
    EXPECT_TRUE(rig.groundMovement->SystemShouldRun());
    EXPECT_TRUE(rig.flyMovement->IsPaused());
    EXPECT_TRUE(rig.flyAnimation->IsPaused());
    // Being paused does not tell whether the pair was ever started, so each is resumed for a
    // moment to find out. Both are paused again afterwards, because the frames stepped at the end
    // of this test must run with the ground pair alone.
    rig.flyMovement->Resume();
    rig.flyAnimation->Resume();
    EXPECT_TRUE(rig.flyMovement->SystemShouldRun()) << "the fly mover was started";
    EXPECT_TRUE(rig.flyAnimation->SystemShouldRun()) << "the fly animation was started";
    rig.flyMovement->Pause();
    rig.flyAnimation->Pause();

    EXPECT_EQ(events, std::vector<std::string>{"GameStarted"});
    EXPECT_EQ(scene.gameManager->ContinuedAmount(), 0);
    EXPECT_EQ(panels.Calls(), (std::vector<std::string>{"ShowGameplayPanel", "HideMoneyPanel"}));
    // The size is asserted first because the checks below index element 0. Exactly one slider
    // update belongs to the start: empty, not full, with the icon of the current skin.
    ASSERT_EQ(hud.sliderUpdates.size(), 1u);
    const std::string skinIcon = CharacterSkinManager::Instance()->CurrentSkin()->PowerUpIcon().path;
    // Without this check two empty paths would compare equal and the icon comparison below would
    // prove nothing.
    EXPECT_FALSE(skinIcon.empty());
    EXPECT_EQ(hud.sliderUpdates[0].fill, 0.0f);
    EXPECT_FALSE(hud.sliderUpdates[0].full);
    EXPECT_EQ(hud.sliderUpdates[0].icon, skinIcon);
    EXPECT_EQ(hud.sliderUpdates[0].animationDuration, 0.5f);
    // Comparing the whole list also shows that one design event was sent, and that it carries no
    // value.
    EXPECT_EQ(Engine::Analytics::DesignEvents(),
              (std::vector<Engine::Analytics::DesignEvent>{{"Classic Road:GameStarted", std::nullopt}}));

    // The run moves, and GameStarted stays a once-per-run event.
    const float z0 = Position().z;
    // Sixty steps are one second of game time, in which the character must cover more than 8 units
    // along z.
    Step(60);
    EXPECT_GT(Position().z, z0 + 8.0f);
    EXPECT_EQ(EventCount("GameStarted"), 1);
}

// Calls the initializer directly instead of StartRun, so the state can be examined while the skin
// is still loading. The expected order is: clear the events, wait for the skin, then initialise
// the systems. Clearing any later would also remove the subscriptions the new run makes for
// itself.
TEST_F(RunStartTest, EventsAreClearedBeforeTheSkinIsAwaitedAndNothingStartsBeforeItIsPlaced) {
    int staleCalls = 0;
    // Stand for handlers left by an earlier run. They are subscribed before the scene is even
    // built, so the start has to remove them.
    CharacterEvents::CharacterDead.Subscribe([&] { ++staleCalls; });
    CharacterEvents::CoinCollected.Subscribe([&] { ++staleCalls; });
    Maps();
    scene = Scenes::BuildGameScene();
    scene.gameManager->SetPanels(&panels);

    Engine::Task<void> start = scene.initializer->Initialize();
    ASSERT_FALSE(start.IsCompleted()) << "the skin load takes a frame";
    EXPECT_FALSE(CharacterEvents::CharacterDead.HasSubscribers());
    EXPECT_FALSE(CharacterEvents::CoinCollected.HasSubscribers());
    // A null instance here means that the systems are still untouched, although the task has
    // already run up to its first wait.
    EXPECT_EQ(ScoreManager::Instance(), nullptr) << "nothing is initialised before the skin is placed";
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(events.empty());

    // The limit of 30 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 30 && !start.IsCompleted(); ++i) Step();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_NE(CharacterSkinManager::Instance()->CurrentSkin(), nullptr);
    EXPECT_TRUE(CharacterEvents::CharacterDead.HasSubscribers()) << "the run controller listens again";
    // The new run may have its own handlers on this event. Only the two old ones add to
    // staleCalls, so zero shows that they are gone.
    CharacterEvents::CoinCollected.Invoke();
    EXPECT_EQ(staleCalls, 0);
}

// The scene is built by hand to leave room for a timer between building and starting. Both timers
// last 0.5 s, which is 30 frames, and 60 are stepped: the earlier one had ample time to fire, so a
// count of 0 means it was dropped and not merely late.
TEST_F(RunStartTest, TimersOfAnEarlierRunAreDroppedAtTheStart) {
    Maps();
    scene = Scenes::BuildGameScene();
    int earlier = 0;
    int later = 0;
    Services::PausableTimerManager::Instance()->AddNewTimer([&] { ++earlier; }, 0.5f);
    BeginRun();
    Services::PausableTimerManager::Instance()->AddNewTimer([&] { ++later; }, 0.5f);
    Step(60);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(RunStartTest, OnlyOneLiveRunControllerIsAccepted) {
    StartRun();
    Engine::GameObject* other = Engine::GameObject::Create("OtherGameFlow");
    auto* second = other->AddComponent<GameManager>();
    try {
        second->Initialize();
        // Reached only when Initialize returns normally. The expected logic_error jumps past it to
        // the message check.
        ADD_FAILURE() << "a second live run controller was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "There can be only one GameManager!");
    }
    // The refused attempt must not have replaced the controller that was already running.
    EXPECT_EQ(GameManager::Instance(), scene.gameManager);

    // One destroyed with its scene counts as none.
    Engine::Destroy(scene.gameManager->gameObject());
    // Destruction is completed by stepping a frame, so the instance is examined only after this.
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(CharacterOutlets::RunFlow(), nullptr) << "the outlet must not point at a destroyed controller";
    // The same component that was refused above is accepted now, so a refusal leaves nothing
    // behind that blocks a later attempt.
    EXPECT_NO_THROW(second->Initialize());
    EXPECT_EQ(GameManager::Instance(), second);
}

// Input is paused only when both conditions hold. Pausing it without tutorial sections would leave
// the player waiting for a tutorial that is not on the track, which is why the third row expects
// live input.
TEST_F(RunStartTest, InputIsHeldBackOnlyWhenTheTutorialIsDueAndItsSectionsAreThere) {
    struct Case {
        const char* what;
        bool tutorialCompleted;
        bool tutorialListLoaded;
        bool inputPaused;
    };
    const std::vector<Case> cases = {
        {"tutorial completed", true, true, false},
        {"tutorial due", false, true, true},
        {"tutorial due but its sections failed to load", false, false, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        // Written straight to the store because each row needs its own value, including 0, and
        // SetUp has already marked the tutorial completed.
        store->SetInt(PersistantKeys::TutorialCompleted, c.tutorialCompleted ? 1 : 0);
        Maps();
        // As start-up left it: read while the tutorial was due, or failed.
        using InGameLevelGeneration::SectionDataLoader;
        // Set by hand after Maps so that the list does not depend on the flag. The first row has a
        // list and a completed tutorial, which shows that the flag alone is enough to keep input
        // live.
        maps->SetTutorialObstacleSectionDatas(
            c.tutorialListLoaded ? SectionDataLoader::LoadObstacleSectionFolder("sections/tutorial") : std::nullopt);
        // If the folder failed to load, the second row would silently turn into the third, so this
        // stops the test first.
        ASSERT_EQ(maps->TutorialObstacleSectionDatas() != nullptr, c.tutorialListLoaded);
        StartRun();

        EXPECT_EQ(scene.rig.inputManager->IsPaused(), c.inputPaused);
        EXPECT_EQ(scene.sections->TutorialSectionsLaid(), c.inputPaused);
        for (General::GameSystem* system : scene.gameManager->GameSystems()) {
            // The input manager is left out because its state depends on the row; its own check is
            // above.
            if (system != scene.rig.inputManager) {
                EXPECT_TRUE(system->SystemShouldRun());
            }
        }
    }
}

// Initialize does not throw to its caller. A failing step faults the returned task, and the error
// appears only when the result is asked for.
TEST_F(RunStartTest, AFailingStepEndsTheStartAndTheTaskCarriesItsError) {
    struct Case {
        const char* what;
        bool withMapManager;
        bool withUiManager;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no UI manager", true, false, "GameplayInitializer: the scene assigned no _gameUiManager"},
        {"no map manager", false, true, "GameplayInitializer: there is no MapManager to take the map's sections from"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        if (c.withMapManager) Maps();
        scene = Scenes::BuildGameScene();
        scene.gameManager->SetPanels(&panels);
        if (!c.withUiManager) {
            // The scene structure still holds its pointer after this. The initializer must treat a
            // destroyed manager like one that was not assigned, and the expected message says so.
            Engine::Destroy(scene.uiManager->gameObject());
            Step();
        }
        Engine::Task<void> start = scene.initializer->Initialize();
        for (int i = 0; i < 30 && !start.IsCompleted(); ++i) Step();
        ASSERT_TRUE(start.IsFaulted());
        try {
            // Rethrows the error stored in the task. IsFaulted was asserted above, so there is one
            // to rethrow.
            start.Result();
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // Nothing after the failed step ran.
        EXPECT_EQ(GameManager::Instance(), nullptr);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(panels.Calls().empty());
    }
}

// Validity is decided by the stored event's end. All times are offsets from kStartTicks: -60 ended
// a minute before it and 3600 ends an hour after it.
TEST_F(RunStartTest, TheCurrentEventIsFetchedAgainOnlyWhenTheStoredOneIsNotValid) {
    struct Case {
        const char* what;
        std::optional<std::int64_t> storedEventEndsInSeconds;
        int fetches;
    };
    const std::vector<Case> cases = {
        {"no stored event", std::nullopt, 1},
        {"an event that has ended", -60, 1},
        {"an event still running", 3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        prefs->SetTutorialCompleted();
        if (c.storedEventEndsInSeconds) {
            Services::Data::CurrentEvent event;
            event.SetId("week");
            // The event began a day earlier (86,400 seconds in ticks), so a start in the future
            // cannot be the reason for a fetch.
            event.SetStartDate(Engine::DateTime::FromTicks(kStartTicks - 86'400LL * Engine::Time::TicksPerSecond));
            event.SetEndDate(
                Engine::DateTime::FromTicks(kStartTicks + *c.storedEventEndsInSeconds * Engine::Time::TicksPerSecond));
            prefs->SetCurrentEvent(event);
        }
        // Drops steps recorded while the row was being prepared, so that the count covers the
        // start alone.
        remoteSteps->Clear();
        StartRun();
        EXPECT_EQ(static_cast<int>(remoteSteps->Steps().size()), c.fetches);
        for (const auto& step : remoteSteps->Steps()) EXPECT_EQ(step.kind, Kind::FetchCurrentEvent);
    }
}

// Analytics is a side effect of the start: with sends failing nothing is recorded, yet the event
// is raised, the systems run and the character moves.
TEST_F(RunStartTest, AnAnalyticsFailureNeverReachesTheRun) {
    Engine::Analytics::SetSendsFail(true);
    StartRun();
    EXPECT_EQ(events, std::vector<std::string>{"GameStarted"});
    EXPECT_TRUE(Engine::Analytics::DesignEvents().empty());
    for (General::GameSystem* system : scene.gameManager->GameSystems()) EXPECT_TRUE(system->SystemShouldRun());
    const float z0 = Position().z;
    Step(30);
    EXPECT_GT(Position().z, z0 + 3.0f);
}

}  // namespace
}  // namespace RunFlowTests
