/*
 * Checks which track sections are live after the start and after reported character steps, and
 * when a refill lays new ones. The tests apply settings, list the sections to draw from, call
 * Start and, where movement matters, feed grid indices through StepInto. A step first tears down
 * what lies behind the character. If no more than waitForDrop cells are then live, it lays
 * obstacle sections until targetIndex cells are live or nothing fits, and the environment follows
 * up to the obstacle frontier. Forced settings keep a step within one frame, so the spans can be
 * read straight after it.
 */
#include <string>
#include <vector>

#include "StreamingFixture.h"
#include "engine/core/Random.h"

using namespace StreamingTests;

namespace {

using SectionRefillTest = StreamingTest;

// Spawning is forced while a frontier is fewer than this many cells ahead of the character. The
// targets in these tests are at most 40 cells, so a threshold of 1000 keeps both layers forced
// throughout.
TrackSettings Forced(TrackSettings s) {
    // Every build and teardown finishes in the frame its step starts.
    s.minForceToSpawn = 1000;
    s.minForceToSpawnEnvironment = 1000;
    return s;
}

TEST_F(SectionRefillTest, TheStartFillsToTheTargetAndNothingIsToppedUpWhileMoreThanWaitForDropIsLive) {
    TrackSettings s;
    s.targetIndex = 20;
    s.waitForDrop = 12;
    ApplySettings(WithStart(Forced(s), 4));
    // Both candidates are 4 cells long, so whichever is drawn the spans come out the same and the
    // draws need no script.
    lists.SetObstacleSectionDatas({Section("A4", 4), Section("B4", 4)});
    Start();
    EXPECT_EQ(Live(), (std::vector<Span>{{0, 4}, {4, 8}, {8, 12}, {12, 16}, {16, 20}})) << "the start section counts";
    EXPECT_EQ(controller->CurrentEnvironmentIndex(), 20) << "the environment catches up with the obstacles";
    EXPECT_EQ(controller->EnvironmentSectionSpawners().size(), 20u);

    for (int g = 1; g <= 4; ++g) StepInto(g);
    EXPECT_EQ(Live().size(), 5u);
    // Cells 0-3 go at the step for cell 5; 16 live cells are still more than 12.
    StepInto(5);
    EXPECT_EQ(Live(), (std::vector<Span>{{4, 8}, {8, 12}, {12, 16}, {16, 20}}));
    EXPECT_EQ(controller->CurrentObstacleIndex(), 20);
    EXPECT_EQ(EnvironmentEnds().front(), 5) << "the environment sections ending at cells 1 to 4 are gone";
    EXPECT_EQ(controller->CurrentEnvironmentIndex(), 20) << "no refill: neither layer is topped up";
    for (int g = 6; g <= 8; ++g) StepInto(g);
    EXPECT_EQ(Live().size(), 4u);
    // 12 live cells: the refill runs and tops both layers up.
    StepInto(9);
    // The step for cell 9 removes [4, 8), leaving 20 - 8 = 12 live cells, which is not more than
    // waitForDrop. Two 4-cell sections bring the total back to 20 and the frontier to 28.
    EXPECT_EQ(Live(), (std::vector<Span>{{8, 12}, {12, 16}, {16, 20}, {20, 24}, {24, 28}}));
    EXPECT_EQ(controller->CurrentEnvironmentIndex(), 28);
    EXPECT_EQ(EnvironmentEnds().front(), 9);
}

// A section is removed once its end is smaller than the reported index. The section [0, 4)
// therefore survives the step for cell 4 and goes at the step for cell 5.
TEST_F(SectionRefillTest, ASectionGoesOnlyWhenTheCharacterEntersTheSecondCellAfterIt) {
    TrackSettings s;
    s.targetIndex = 8;
    s.waitForDrop = 8;
    ApplySettings(WithStart(Forced(s), 4));
    lists.SetObstacleSectionDatas({Section("A4", 4)});
    Start();
    ASSERT_EQ(Live(), (std::vector<Span>{{0, 4}, {4, 8}}));
    // The pointer is kept across the teardown on purpose: a removed element is parked in its pool
    // and not destroyed, so the same object can be checked before and after.
    const IGL::Obstacle* block =
        controller->ObstacleSectionSpawners()[1].ObstacleSectionSpawner->ObstacleManagers()[0]->Obstacle();
    ASSERT_NE(block, nullptr);
    // A cell is 5 units long and the block sits at z 1 within its section, so a section starting
    // at cell 4 puts it at 4 * 5 + 1 = 21.
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{0, 0, 21}));
    StepInto(4);
    EXPECT_EQ(Live().front(), (Span{0, 4})) << "the section just behind the character stays";
    StepInto(5);
    EXPECT_EQ(Live().front(), (Span{4, 8}));
    StepInto(8);
    EXPECT_EQ(Live().front(), (Span{4, 8}));
    EXPECT_EQ(block->transform()->position(), (Engine::Vector3{0, 0, 21}));
    StepInto(9);
    EXPECT_EQ(Live().front(), (Span{8, 12}));
    EXPECT_EQ(block->transform()->position(), kPark) << "its element went back to its pool";
}

TEST_F(SectionRefillTest, AGapNoSectionFitsStaysOpenUntilALaterRefill) {
    TrackSettings s;
    s.targetIndex = 20;
    s.waitForDrop = 12;
    ApplySettings(WithStart(Forced(s), 3));
    lists.SetObstacleSectionDatas({Section("A6", 6)});
    Start();
    // The target counts as a ceiling: another 6-cell section would make 15 + 6 = 21 live cells,
    // over the 20 allowed, so the refill ends short.
    EXPECT_EQ(Live(), (std::vector<Span>{{0, 3}, {3, 9}, {9, 15}})) << "5 cells are left and no section fits them";
    StepInto(3);
    EXPECT_EQ(controller->LiveObstacleLength(), 15);
    // The start section is gone: 12 live cells, a gap of 8, one more section fits.
    StepInto(4);
    // With 12 cells live, adding 6 gives 18, which fits. The remaining 2 cells stay open again, so
    // the frontier is 21 and not 3 + 20 = 23.
    EXPECT_EQ(Live(), (std::vector<Span>{{3, 9}, {9, 15}, {15, 21}}));
}

TEST_F(SectionRefillTest, ALongStartLaysNothingRandomUntilTheFirstStepThatMayRefill) {
    TrackSettings s;
    s.targetIndex = 20;
    s.waitForDrop = 12;
    ApplySettings(Forced(s));
    tutorial.completed = false;
    lists.SetTutorialObstacleSectionDatas(
        std::vector<const IGL::ObstacleSectionData*>{Section("T8", 8), Section("T6", 6)});
    lists.SetObstacleSectionDatas({Section("A2", 2)});
    Start();
    // The tutorial sections come first, 8 + 6 cells, and the default 2-cell start section is laid
    // after them, ending at 16.
    EXPECT_EQ(Live(), (std::vector<Span>{{0, 8}, {8, 14}, {14, 16}})) << "tutorial and empty start only: 16 > 12";
    EXPECT_TRUE(controller->EnvironmentSectionSpawners().empty()) << "no environment either: the refill did not run";
    EXPECT_TRUE(controller->TutorialSectionsLaid());
    // Cells 0-7 go: 8 live cells, topped up to 20.
    StepInto(9);
    EXPECT_EQ(controller->LiveObstacleLength(), 20);
    // The 8 cells still live end at 16, so 12 more are laid in 2-cell sections and the frontier
    // reaches 28. The environment had nothing laid until now and goes from 0 to 28 in the same
    // refill.
    EXPECT_EQ(controller->CurrentObstacleIndex(), 28);
    EXPECT_EQ(controller->CurrentEnvironmentIndex(), 28);
}

// The gap is measured from the end of the last live gateway to the start of the next. With a
// 2-cell gateway ending at 12 and an interval of 10, the next may start at 22.
TEST_F(SectionRefillTest, AGatewayStartsNoSoonerThanTheIntervalAfterTheLastLiveGatewayEnds) {
    TrackSettings s;
    s.targetIndex = 40;
    s.waitForDrop = 40;
    s.gatewayIndexMinInterval = 10;
    ApplySettings(Forced(s));
    // Every integer draw is 0: the gateway whenever it is allowed, the plain section otherwise.
    lists.SetObstacleSectionDatas({Section("Gate2", 2, true), Section("Plain2", 2)});
    // A draw of 0 takes the first candidate. A gateway that is not yet allowed is no candidate,
    // which is why the same 0 then yields the plain section. The 38 cells after the start section
    // take 19 sections.
    Engine::Random::ScriptInts(
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Start();
    std::vector<int> gatewayStarts;
    for (const auto& r : controller->ObstacleSectionSpawners())
        if (r.IsGateway) gatewayStarts.push_back(r.StartGridIndex);
    // No live gateway counts as 0, so the first may start at 10; each later one 10 after the last one's end.
    EXPECT_EQ(gatewayStarts, (std::vector<int>{10, 22, 34}));
    // The recorded index is the end of the last gateway, 34 + 2, not its start.
    EXPECT_EQ(controller->LastSpawnedGatewayIndex(), 36);
}

TEST_F(SectionRefillTest, ATornDownGatewayNoLongerCounts) {
    TrackSettings s;
    s.targetIndex = 6;
    s.waitForDrop = 6;
    // An interval of 0 lets two gateways stand side by side at [2, 4) and [4, 6), which sets up
    // the later steps.
    s.gatewayIndexMinInterval = 0;
    ApplySettings(Forced(s));
    const std::string gate = "sections/gen/Gate2.json", plain = "sections/gen/Plain2.json";
    lists.SetObstacleSectionDatas({Section("Gate2", 2, true), Section("Plain2", 2)});
    Engine::Random::ScriptInts({0, 0});
    Start();
    ASSERT_EQ(LiveNames(), (std::vector<std::string>{"sections/common/EmptyStart.json", gate, gate}));
    ASSERT_EQ(controller->LastSpawnedGatewayIndex(), 6);

    // The new interval is applied to a running controller and governs the refills from here on;
    // the gateways already laid stay as they are.
    s.gatewayIndexMinInterval = 10;
    ApplySettings(Forced(s));
    // While the gateway ending at 6 is live, the frontier must reach 16 before another one.
    Engine::Random::ScriptInts({0});
    StepInto(3);
    EXPECT_EQ(LiveNames().back(), plain);
    Engine::Random::ScriptInts({0});
    // Only the gateway [2, 4) goes here. The one ending at 6 is still live, so the frontier 8
    // remains below 6 + 10 = 16 and the plain section is taken.
    StepInto(5);
    EXPECT_EQ(LiveNames().back(), plain);
    // Both gateways are gone: with none live the gap counts from 0, and the frontier 10 allows one.
    Engine::Random::ScriptInts({0});
    StepInto(7);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{plain, plain, gate}));
    EXPECT_EQ(controller->LastSpawnedGatewayIndex(), 12);
}

// The obstacle frontier is the limit for the environment. The 5-cell start section already meets
// the target, so no random section is laid and the limit stays at 5; a third 2-cell road would end
// at 6.
TEST_F(SectionRefillTest, TheEnvironmentNeverRunsAheadAndStaysBehindWhenNothingFits) {
    TrackSettings s;
    s.targetIndex = 5;
    s.waitForDrop = 5;
    ApplySettings(WithStart(Forced(s), 5));
    lists.SetEnvironmentSectionDatas(
        {&EnvironmentText("sections/gen/Env2.json", R"({"_gridAmount": 2, "_road": "templates/Tile.json"})")});
    lists.SetObstacleSectionDatas({Section("A1", 1)});
    Start();
    EXPECT_EQ(controller->CurrentObstacleIndex(), 5);
    EXPECT_EQ(EnvironmentEnds(), (std::vector<int>{2, 4})) << "one cell is left, and a 2-cell section does not fit it";
}

TEST_F(SectionRefillTest, ASectionWithoutALengthStreamsAsOneCell) {
    TrackSettings s;
    s.targetIndex = 4;
    s.waitForDrop = 4;
    ApplySettings(WithStart(Forced(s), 2));
    // The empty JSON object carries no _gridAmount. Counting it as one cell makes the frontier
    // advance, so two copies fill the cells from 2 to 4.
    lists.SetObstacleSectionDatas({&ObstaclesText("sections/gen/NoLength.json", "{}")});
    Start();
    EXPECT_EQ(Live(), (std::vector<Span>{{0, 2}, {2, 3}, {3, 4}}));
}

}  // namespace
