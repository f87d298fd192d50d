/*
 * Checks how reported grid steps are run over frames: forced or spread out, queued, failing, cut
 * short by a scene change or a switched-off object, and how the start of a run is laid. Reported
 * indices enter the controller's queue, and a frame starts at most one of them, and only when no
 * earlier step is in progress. A step tears down old sections, lays new obstacles and then lets
 * the environment catch up, and a section is recorded only when its build is complete. Tests with
 * a low force threshold watch these stages frame by frame, while those using Forced see a whole
 * step in one frame.
 */
#include <string>
#include <vector>

#include "StreamingFixture.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/task/Tasks.h"

using namespace StreamingTests;
using Engine::LogLevel;
using IGL::Money;
using IGL::Obstacle;

namespace {

using SectionStepTest = StreamingTest;

// With 1000 as the threshold both layers count as close to their end in these tests, whose targets
// reach 120 cells at most, so a step does not spread over frames.
TrackSettings Forced(TrackSettings s) {
    s.minForceToSpawn = 1000;
    s.minForceToSpawnEnvironment = 1000;
    return s;
}

// Two cells with a row of ten coins: its build takes 11 frames and its teardown 10.
const char* kLongRow =
    R"({"_gridAmount": 2, "_moneys": [{"TemplateReference": "templates/Coin.json", "LocalPosition": [0, 0, 0], "LineerAmount": 10}]})";

// A layer is forced while its frontier minus the character's cell is smaller than its own
// threshold. The two thresholds differ here so that one lead of 5 cells can force the obstacles
// but not the environment.
TEST_F(SectionStepTest, TheForceFlagsAreRecomputedEveryFrameBeforeTheStartAndWhilePaused) {
    TrackSettings s;
    s.minForceToSpawn = 6;
    s.minForceToSpawnEnvironment = 4;
    ApplySettings(s);
    lists.SetObstacleSectionDatas({Section("A2", 2)});
    // Not started yet: both frontiers are at cell 0, as is the character.
    Step(3);
    EXPECT_EQ(log.Count("Force Spawn"), 3);
    EXPECT_EQ(log.Count("Force Spawn Environment"), 3);
    EXPECT_TRUE(controller->ShouldForceSpawn());

    Start();
    log.Clear();
    Step();
    // The default settings put both frontiers at 24 after the start. With the character at cell 0
    // the lead is 24, above both thresholds.
    EXPECT_FALSE(controller->ShouldForceSpawn());
    EXPECT_EQ(log.Count(LogLevel::Log), 0);

    controller->Pause();
    // 24 - 19 = 5 cells ahead: fewer than 6 for the obstacles, not fewer than 4 for the environment.
    controller->OnCharacterStepIntoNewGrid(19);
    Step();
    EXPECT_EQ(log.Count("Force Spawn"), 1);
    EXPECT_EQ(log.Count("Force Spawn Environment"), 0);
    EXPECT_TRUE(controller->IsPaused());
    EXPECT_EQ(controller->QueuedGridStepCount(), 0u) << "a paused controller still runs its steps";
    EXPECT_GT(controller->CurrentObstacleIndex(), 24) << "the step ran at once, the layer being close to its end";
    Step();
    // At least one 2-cell section was laid, so the lead is now 26 - 19 = 7 or more and the flag
    // falls when it is recomputed. The log count stays at 1 for the same reason.
    EXPECT_FALSE(controller->ShouldForceSpawnObstacle());
    EXPECT_EQ(log.Count("Force Spawn"), 1);
}

// The thresholds of 2 keep forcing off: at cell 3 the frontier 8 is 5 cells ahead. The work is
// therefore spread over frames and can be observed part-way.
TEST_F(SectionStepTest, AStepLaysItsSectionOverFramesAndRecordsItOnlyWhenItIsBuilt) {
    TrackSettings s;
    s.targetIndex = 8;
    s.waitForDrop = 6;
    s.minForceToSpawn = 2;
    s.minForceToSpawnEnvironment = 2;
    ApplySettings(WithStart(s, 2));
    lists.SetObstacleSectionDatas({&ObstaclesText("sections/gen/LongRow.json", kLongRow)});
    Start();
    ASSERT_EQ(Live(), (std::vector<Span>{{0, 2}, {2, 4}, {4, 6}, {6, 8}}));

    // The start section (no elements) goes, then 2 environment sections (a road tile per lane
    // each), then one section is laid.
    // The pool of coins is used up, so every coin the build takes is a new copy.
    const std::size_t coinsBefore = Engine::FindObjectsOfType<Money>().size();
    // Removing the start section leaves 6 live cells, which equals waitForDrop, so the step also
    // refills 2 cells. This call already runs the first frame, so frames[0] below holds the state
    // after it.
    StepInto(3);
    struct Frame {
        int frontier;
        std::size_t records;
        std::size_t coins;
    };
    std::vector<Frame> frames;
    // The limit of 200 keeps a step that never finishes from hanging the test; the size check
    // after the loop would then fail.
    while (controller->IsProgressing() && frames.size() < 200) {
        frames.push_back({controller->CurrentObstacleIndex(), controller->ObstacleSectionSpawners().size(),
                          Engine::FindObjectsOfType<Money>().size()});
        Step();
    }
    // One frame for the start section's (empty) teardown and the first lane tile, 6 tiles in all,
    // then 11 for the obstacle build; the environment's two road steps come after the record.
    ASSERT_EQ(frames.size(), 6u + 11u + 2u);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // The three records up to here are the old sections without the start section. The new
        // record and the frontier 10 must show up in the same frame, the 18th sample, once the 6
        // teardown and 11 build frames are over.
        const bool recorded = f >= 6 + 11;
        EXPECT_EQ(frames[f].frontier, recorded ? 10 : 8) << "frame " << f;
        EXPECT_EQ(frames[f].records, recorded ? 4u : 3u) << "frame " << f;
    }
    // Sample 11 lies in the middle of the obstacle build, which covers samples 6 to 16. Coins
    // already placed there prove that building and recording are separate moments.
    EXPECT_GT(frames[6 + 5].coins, coinsBefore) << "coins were out while the frontier stayed at 8";
    EXPECT_EQ(Live(), (std::vector<Span>{{2, 4}, {4, 6}, {6, 8}, {8, 10}}));
    EXPECT_EQ(controller->CurrentEnvironmentIndex(), 10);
    // Its coins spin, and they stand where the record puts them.
    const auto coins =
        controller->ObstacleSectionSpawners().back().ObstacleSectionSpawner->MoneyManagers()[0]->SpawnedObjects();
    EXPECT_TRUE(coins[9]->IsRotating());
    // The section starts at cell 8, so at z 8 * 5 = 40. The tenth coin is nine spacings of 1.5
    // further on, which adds 13.5.
    EXPECT_EQ(coins[9]->transform()->position(), (Engine::Vector3{0, 0, 40 + 13.5f}));
}

// Both indices are reported before a frame runs. The character's index moves to 5 at once, while
// the queue keeps 3 and 5 as separate steps. Had the first step used the newest index, [2, 4)
// would be gone along with the start section.
TEST_F(SectionStepTest, StepsRunOneAtATimeInTheOrderTheyWereReportedAtMostOnePerFrame) {
    TrackSettings s;
    s.targetIndex = 12;
    s.waitForDrop = 12;
    s.minForceToSpawn = 2;
    s.minForceToSpawnEnvironment = 2;
    ApplySettings(WithStart(s, 2));
    lists.SetObstacleSectionDatas({&ObstaclesText("sections/gen/LongRow.json", kLongRow)});
    Start();
    steps.StepInto(3);
    steps.StepInto(5);
    EXPECT_EQ(controller->QueuedGridStepCount(), 2u);
    EXPECT_EQ(controller->CharacterGridIndex(), 5);
    Step();
    EXPECT_EQ(controller->QueuedGridStepCount(), 1u) << "one step started";
    EXPECT_TRUE(controller->IsProgressing());
    while (controller->IsProgressing()) Step();
    // The step for cell 3 removed cells 0-1 only.
    EXPECT_EQ(Live().front(), (Span{2, 4}));
    // Finishing a step does not start the next in the same frame, so one index is still queued
    // when the loop above ends.
    EXPECT_EQ(controller->QueuedGridStepCount(), 1u) << "the next step waits for the next frame";
    Step();
    EXPECT_EQ(controller->QueuedGridStepCount(), 0u);
    while (controller->IsProgressing()) Step();
    EXPECT_EQ(Live().front(), (Span{4, 6}));
}

// The target of 120 one-cell sections with waitForDrop 1 keeps refills out of the way. Even after
// the step for cell 110 there are 120 - 109 = 11 live cells, so only the teardown changes the
// list.
TEST_F(SectionStepTest, ALongBacklogOfStepsIsWorkedOffInOrderOnePerFrame) {
    TrackSettings s;
    s.targetIndex = 120;
    s.waitForDrop = 1;
    ApplySettings(WithStart(Forced(s), 1));
    lists.SetObstacleSectionDatas({Section("A1", 1)});
    Start();
    ASSERT_EQ(controller->CurrentObstacleIndex(), 120);
    // Step k tears down the one-cell sections ending before k, so the first live section ends at k.
    int processed = 0;
    // The counter is captured by reference, so it carries on from 30 in the second call. A failed
    // ASSERT_EQ leaves only this lambda, not the whole test.
    auto workOff = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            ++processed;
            ASSERT_EQ(Live().front().end, processed) << "after the step for cell " << processed;
        }
    };
    // All 40 indices are reported without a frame in between. After 30 frames 10 are left, and 70
    // more make the 80 checked below.
    for (int g = 1; g <= 40; ++g) steps.StepInto(g);
    workOff(30);
    EXPECT_EQ(controller->QueuedGridStepCount(), 10u);
    // More than the queue first had room for, reported while it has wrapped round.
    for (int g = 41; g <= 110; ++g) steps.StepInto(g);
    EXPECT_EQ(controller->QueuedGridStepCount(), 80u);
    workOff(80);
    EXPECT_EQ(controller->QueuedGridStepCount(), 0u);
}

// A build that throws must not leave half a section behind. Its elements go back to their pools,
// no record is written and the frontier stays put, so a later step can lay a section at the same
// place.
TEST_F(SectionStepTest, AFailingStepIsLoggedWithItsGridIndexReturnsWhatItPlacedAndStreamingGoesOn) {
    TrackSettings s;
    s.targetIndex = 6;
    s.waitForDrop = 6;
    ApplySettings(WithStart(Forced(s), 2));
    const IGL::ObstacleSectionData* good = Section("A2", 2);
    // A block is placed first, then the spare has no pool.
    const IGL::ObstacleSectionData* bad =
        &ObstaclesText("sections/gen/Unpooled.json", R"({"_gridAmount": 2, "_obstacles": [
        {"TemplateReference": "templates/Block.json", "LocalPosition": [0, 0, 1]},
        {"TemplateReference": "templates/Spare.json", "LocalPosition": [0, 0, 2]}]})");
    lists.SetObstacleSectionDatas({good});
    Start();
    // The count is taken after the start. The step for cell 3 removes only the start section,
    // which holds no elements, so a difference afterwards could come only from the failed build.
    const std::size_t blocksParked = Parked<Obstacle>("Block");

    // The list is swapped after Start has created the pools, and no pools are created again. That
    // is what makes the build fail at its second element.
    lists.SetObstacleSectionDatas({bad});
    StepInto(3);
    EXPECT_EQ(
        log.Count("Section streaming failed at grid index 3: There is no pool for the template templates/Spare.json"),
        1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(controller->IsProgressing());
    EXPECT_EQ(Live(), (std::vector<Span>{{2, 4}, {4, 6}})) << "the failed section left no record";
    EXPECT_EQ(Parked<Obstacle>("Block"), blocksParked) << "the block the failed section had placed went back";

    lists.SetObstacleSectionDatas({good});
    StepInto(5);
    // The step for cell 5 removes [2, 4), leaving 2 live cells. Two sections of 2 cells fill up to
    // 6 again, beginning at the unchanged frontier 6.
    EXPECT_EQ(Live(), (std::vector<Span>{{4, 6}, {6, 8}, {8, 10}})) << "the next step laid at the same frontier";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SectionStepTest, StreamingStopsWithItsSceneMidBuild) {
    Engine::SceneManager::RegisterScene(1, "game", [](Engine::Scene&) {});
    Engine::SceneManager::RegisterScene(2, "menu", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(1);
    Step();
    // The controller made by SetUp is replaced by one created after the scene load, so that it
    // belongs to scene 1 and is destroyed with it.
    controller = Engine::GameObject::Create("Sections")->AddComponent<SectionController>();
    Wire(*controller);
    TrackSettings s;
    s.targetIndex = 8;
    s.waitForDrop = 6;
    s.minForceToSpawn = 2;
    s.minForceToSpawnEnvironment = 2;
    ApplySettings(WithStart(s, 2));
    lists.SetObstacleSectionDatas({&ObstaclesText("sections/gen/LongRow.json", kLongRow)});
    Start();
    // The raw pointer must not be used once the scene is gone. The Ref turns false when its object
    // is destroyed, so the test asks it instead.
    Engine::Ref<SectionController> alive(controller);
    StepInto(3);
    // With the one frame inside StepInto this makes 11 frames. The first 6 go to the teardown and
    // the next 11 to the obstacle build, so the scene change falls inside the build.
    Step(10);
    ASSERT_TRUE(controller->IsProgressing()) << "the build of the refill is under way";
    ASSERT_GT(Engine::Tasks::PendingWaitCount(), 0u);

    Engine::SceneManager::LoadScene(2);
    Step();
    EXPECT_FALSE(alive);
    // The full step takes 19 frames, so 30 more would be ample for anything left of it to resume
    // and log an error.
    Step(30);
    EXPECT_EQ(Engine::Tasks::PendingWaitCount(), 0u) << "nothing of the step waits any more";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "nothing resumed to meet the destroyed copies";
}

// Switching the object off ends the running step for good. The step is not continued after
// switching on again, but its progress flag must be cleared, because a flag left set would hold
// back the steps that follow.
TEST_F(SectionStepTest, AStepCutShortBySwitchingTheObjectOffDoesNotStopStreaming) {
    TrackSettings s;
    s.targetIndex = 8;
    s.waitForDrop = 6;
    s.minForceToSpawn = 2;
    s.minForceToSpawnEnvironment = 2;
    ApplySettings(WithStart(s, 2));
    lists.SetObstacleSectionDatas({Section("A2", 2)});
    Start();
    // Every copy is either parked in its pool or out on a live section: none is lost.
    auto accounted = [&] {
        const std::size_t tiles = Engine::FindObjectsOfType<IGL::InfiniteEnvironmentItem>(true).size();
        const std::size_t blocks = Engine::FindObjectsOfType<IGL::Obstacle>(true).size();
        // An environment section holds three tiles, one per lane. An obstacle section holds one
        // block, except the start section, which has none and is recognised by its start at cell
        // 0, hence the subtraction of 1 below. The sums are taken only while no step is under way.
        EXPECT_EQ(Parked<IGL::InfiniteEnvironmentItem>("Tile") + 3 * controller->EnvironmentSectionSpawners().size(),
                  tiles);
        EXPECT_EQ(Parked<IGL::Obstacle>("Block") + (Live().size() - (Live().front().start == 0 ? 1 : 0)), blocks);
    };
    accounted();
    // Cut off half-way through giving back the first road section's tiles.
    StepInto(3);
    Step();
    ASSERT_TRUE(controller->IsProgressing());
    controller->gameObject()->SetActive(false);
    Step(3);
    controller->gameObject()->SetActive(true);
    Step();
    EXPECT_FALSE(controller->IsProgressing()) << "the flag of the stopped step is cleared";
    // The cut came before the refill, so the start section is gone and nothing was added. The 8 -
    // 4 = 4 cells missing after the next teardown are then laid by the step for cell 5.
    EXPECT_EQ(Live(), (std::vector<Span>{{2, 4}, {4, 6}, {6, 8}}));
    StepInto(5);
    while (controller->IsProgressing()) Step();
    EXPECT_EQ(Live(), (std::vector<Span>{{4, 6}, {6, 8}, {8, 10}, {10, 12}})) << "the next step ran in full";
    EXPECT_EQ(EnvironmentEnds().front(), 5);
    accounted();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SectionStepTest, TheTutorialIsLaidOnlyWhenItIsDueAndTheMapHoldsTutorialSections) {
    struct Case {
        bool completed;
        bool hasList;
        int sections;
        bool laid;
    };
    // The case without a list has to come first. The lists object is a fixture member that SetUp
    // does not clear, so a tutorial list set by one case would still be there in the next.
    for (const Case c : {Case{false, false, 0, false}, Case{false, true, 0, false}, Case{false, true, 2, true},
                         Case{true, true, 2, false}}) {
        SetUp();
        tutorial.completed = c.completed;
        std::vector<const IGL::ObstacleSectionData*> tutorialList;
        if (c.sections > 0)
            tutorialList = {&Obstacles("sections/tutorial/T1_Lesson.json"),
                            &Obstacles("sections/tutorial/T2_Power.json")};
        if (c.hasList) lists.SetTutorialObstacleSectionDatas(tutorialList);
        lists.SetObstacleSectionDatas({Section("A2", 2)});
        Start();
        EXPECT_EQ(controller->TutorialSectionsLaid(), c.laid) << c.completed << c.hasList << c.sections;
        EXPECT_EQ(LiveNames().front(), c.laid ? "sections/tutorial/T1_Lesson.json" : "sections/common/EmptyStart.json");
        if (c.laid) {
            EXPECT_EQ(LiveNames()[1], "sections/tutorial/T2_Power.json");
            EXPECT_EQ(LiveNames()[2], "sections/common/EmptyStart.json");
        }
        // Every case is torn down here. The extra SetUp after the loop gives the test framework's
        // own closing TearDown a fixture to work on.
        TearDown();
    }
    SetUp();
}

// A missing start section is reported once but does not stop the run: random sections begin at
// cell 0, and three of 2 cells reach the target of 6.
TEST_F(SectionStepTest, WithoutAStartSectionTheRunStartsWithRandomSectionsAndSaysWhy) {
    TrackSettings s;
    s.emptyObstacleStart.clear();
    s.targetIndex = 6;
    s.waitForDrop = 6;
    ApplySettings(s);
    lists.SetObstacleSectionDatas({Section("A2", 2)});
    Start();
    EXPECT_EQ(log.Count("SectionControllerSettings names no EmptyObstacleStart section: the run starts without it"), 1);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>(3, "sections/gen/A2.json")));
    EXPECT_EQ(Live().front(), (Span{0, 2}));
}

}  // namespace
