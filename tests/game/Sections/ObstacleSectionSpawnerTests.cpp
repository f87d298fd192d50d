/*
 * Builds obstacle sections from JSON data and compares the pooled copies the spawner places with
 * the positions, counts and frame costs worked out from the records. A test fills the pools first,
 * parses a section, and gives the data and a grid offset to a spawner, which takes copies out and
 * lists a manager for each element. Teardown sends the copies back to the parking position, where
 * they can be counted. Pools are shared by the spawners within one test, so a section left
 * standing would change the parked counts read later.
 */
#include <memory>
#include <string>
#include <vector>

#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/MeshRendererAndFilter.h"
#include "InGameLevelGeneration/ObstacleSectionSpawner.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "track/sections/TrackSectionTest.h"

using namespace TrackSectionTests;
using Engine::Vector3;
using IGL::Money;
using IGL::Obstacle;
using IGL::ObstacleSectionSpawner;

namespace {

// Adds pool setup and a JSON record writer to the shared track fixture, whose `providers`,
// `Template`, `Obstacles`, `ObstaclesText` and `Parked` the tests below use directly.
class ObstacleSectionSpawnerTest : public TrackSectionTest {
protected:
    // Pools for every fixture template an obstacle section may name.
    void PoolAll() {
        // Power goes into the obstacle pools like the rest: a power-up is handed out as an
        // `Obstacle` and told apart later by a `dynamic_cast`.
        for (const char* name : {"Block", "Power", "Gate", "Spare"})
            providers.Obstacles.CreateObjectPool(Template(name));
        for (const char* name : {"Coin", "Gem"}) providers.Moneys.CreateObjectPool(Template(name));
        providers.SectionVisuals.CreateObjectPool(Template("Baked"));
    }

    // Writes one element record with y fixed at 0. `extra` is pasted in before the closing brace,
    // so it has to bring its own leading comma, as in `, "LineerAmount": 3`; without it the JSON
    // would not parse.
    static std::string Record(const char* tmpl, float x, float z, const char* extra = "") {
        return std::string("{\"TemplateReference\": \"templates/") + tmpl + ".json\", \"LocalPosition\": [" +
               std::to_string(x) + ", 0, " + std::to_string(z) + "]" + extra + "}";
    }
};

// One grid cell is 5 units long, so offset 3 puts the origin at z = 15. The block's record has z =
// 2.5 and lands at 17.5; the power-up's has z = 5 and lands at 20. x and y pass through unchanged.
TEST_F(ObstacleSectionSpawnerTest, ABuildPlacesEveryElementAtItsRecordPlusTheOriginAndATeardownParksThemAll) {
    PoolAll();
    const IGL::ObstacleSectionData& data = Obstacles("sections/Small.json");
    // Held by pointer so that the test can end the spawner's life before its last checks, while
    // the copies live on in their pools.
    auto spawner = std::make_unique<ObstacleSectionSpawner>(&data, 3);
    spawner->InstantiateSection();

    ASSERT_EQ(spawner->ObstacleManagers().size(), 2u);
    // The raw pointers are taken while the section stands, because the checks after the teardown
    // look at these same copies and not at whatever the managers then hold.
    Obstacle* block = spawner->ObstacleManagers()[0]->Obstacle();
    Obstacle* power = spawner->ObstacleManagers()[1]->Obstacle();
    ASSERT_TRUE(block && power);
    EXPECT_EQ(block->transform()->position(), (Vector3{0, 0, 17.5f}));
    EXPECT_EQ(power->transform()->position(), (Vector3{-2.5f, 0, 20}));
    EXPECT_EQ(block->OwnerManager.lock(), spawner->ObstacleManagers()[0]);

    ASSERT_EQ(spawner->MoneyManagers().size(), 1u);
    // A copy of the list, so the coins can still be reached after the teardown and after the
    // spawner is gone.
    const auto coins = spawner->MoneyManagers()[0]->SpawnedObjects();
    ASSERT_EQ(coins.size(), 2u);
    // The two coins of the row stand 1.5 apart along z: 16 for the first, 17.5 for the second.
    EXPECT_EQ(coins[0]->transform()->position(), (Vector3{2.5f, 0, 16}));
    EXPECT_EQ(coins[1]->transform()->position(), (Vector3{2.5f, 0, 17.5f}));
    EXPECT_FALSE(coins[0]->IsRotating()) << "the coins spin only once streaming has chosen its gem rows";
    EXPECT_EQ(spawner->OptimizedEnvironmentSectionVisuals(), nullptr);

    // Rotation is a separate call that has to follow the build; the same coins reported no
    // rotation just above.
    spawner->RotateMoneyManagers();
    EXPECT_TRUE(coins[1]->IsRotating());
    EXPECT_FLOAT_EQ(coins[1]->Speed(), 360.0f);

    spawner->DestroySection();
    for (const auto* e : std::vector<const Engine::Component*>{block, power, &*coins[0], &*coins[1]})
        EXPECT_EQ(e->transform()->position(), kPark);
    // These are the full pool sizes, 4, 2 and 10, so nothing the section took out is still
    // missing.
    EXPECT_EQ(Parked<Obstacle>("Block"), 4u);
    EXPECT_EQ(Parked<Obstacle>("Power"), 2u);
    EXPECT_EQ(Parked<Money>("Gem"), 10u);
    // Once the section's spawner is dropped, a parked copy points at no manager.
    spawner.reset();
    // `OwnerManager` is a weak pointer: a copy doesn't keep its manager alive, and the link
    // expires by itself when the last owner lets go.
    EXPECT_TRUE(block->OwnerManager.expired());
    EXPECT_TRUE(coins[0]->OwnerManager.expired());
}

// The tutorial list is written first in the JSON, yet its obstacle is listed second, so the order
// comes from the spawner and not from the file. With offset 4 the origin is z = 4 * 5 = 20, which
// is where the baked visuals stand, having no record position of their own.
TEST_F(ObstacleSectionSpawnerTest, TutorialRecordsComeLastAndBakedVisualsStandAtTheOrigin) {
    PoolAll();
    const IGL::ObstacleSectionData& data = ObstaclesText(
        "sections/Tutorial.json", "{\"_gridAmount\": 2, \"_tutorialObstacles\": [" + Record("Spare", 0, 1) +
                                      "], \"_obstacles\": [" + Record("Block", 0, 2) +
                                      "], \"bakedSectionVisualsTemplate\": \"templates/Baked.json\"}");
    ObstacleSectionSpawner spawner(&data, 4);
    spawner.InstantiateSection();
    ASSERT_EQ(spawner.ObstacleManagers().size(), 2u);
    EXPECT_EQ(spawner.ObstacleManagers()[0]->Obstacle()->TemplateReference(), &Template("Block"));
    EXPECT_EQ(spawner.ObstacleManagers()[1]->Obstacle()->TemplateReference(), &Template("Spare"));
    ASSERT_NE(spawner.OptimizedEnvironmentSectionVisuals(), nullptr);
    // Taken before the teardown so that the same copy can be found at the parking position
    // afterwards.
    auto* visuals = spawner.OptimizedEnvironmentSectionVisuals()->SpawnedObject().Get();
    ASSERT_NE(visuals, nullptr);
    EXPECT_EQ(visuals->transform()->position(), (Vector3{0, 0, 20}));
    // The baked mesh's names for the level-design tools point into the copy.
    const auto* names = visuals->gameObject()->GetComponent<IGL::MeshRendererAndFilter>();
    ASSERT_NE(names, nullptr);
    Engine::Transform* mesh = visuals->transform()->Find("Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(names->MeshRenderer(), mesh->gameObject()->GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(names->MeshFilter(), mesh->gameObject()->GetComponent<Engine::MeshFilter>());
    spawner.DestroySection();
    EXPECT_EQ(visuals->transform()->position(), kPark);
    EXPECT_EQ(Parked<IGL::OptimizedEnvironmentSectionVisuals>("Baked"), 1u);
}

// Pins the cost of a sliced build or teardown in frames. Code that adds or drops a yield point
// changes these numbers even when the finished section looks the same.
TEST_F(ObstacleSectionSpawnerTest, TimeSlicedBuildsAndTeardownsTakeOneFramePerElementStep) {
    PoolAll();
    // `members` is the JSON that follows `_gridAmount`. The two counts are the yield points of a
    // build and of a teardown, which equal the frames spent when the getter answers false.
    struct Case {
        const char* name;
        std::string members;
        int buildFrames;
        int teardownFrames;
    };
    // An obstacle builds in 2 frames, plus 1 when its visuals are combined, and leaves in 1. A row
    // of n coins builds in n + 1 and leaves in n, so a row of 0 still costs one frame to build and
    // none to remove. Baked visuals cost 1 each way. The last case adds these up: 2 + 2 + 3 + 1 =
    // 8 to build, 1 + 1 + 2 + 1 = 5 to tear down.
    const std::vector<Case> cases = {
        {"empty", "", 0, 0},
        {"obstacle", "\"_obstacles\": [" + Record("Block", 0, 1) + "]", 2, 1},
        {"combined obstacle", "\"_obstacles\": [" + Record("Block", 0, 1, ", \"VisualsCombined\": true") + "]", 3, 1},
        {"tutorial obstacle", "\"_tutorialObstacles\": [" + Record("Spare", 0, 1) + "]", 2, 1},
        {"row of 3", "\"_moneys\": [" + Record("Coin", 0, 1, ", \"LineerAmount\": 3") + "]", 4, 3},
        // At the start the character runs at 10, so the arc is 10 long and holds 10 coins.
        {"arc", "\"_moneys\": [" + Record("Coin", 0, 0, ", \"IsPolynomial\": true") + "]", 11, 10},
        {"row of 0", "\"_moneys\": [" + Record("Gem", 0, 1) + "]", 1, 0},
        {"baked visuals", "\"bakedSectionVisualsTemplate\": \"templates/Baked.json\"", 1, 1},
        {"everything",
         "\"_obstacles\": [" + Record("Block", 0, 1) + "], \"_tutorialObstacles\": [" + Record("Spare", 0, 2) +
             "], \"_moneys\": [" + Record("Gem", 2.5f, 1, ", \"LineerAmount\": 2") +
             "], \"bakedSectionVisualsTemplate\": \"templates/Baked.json\"",
         2 + 2 + 3 + 1, 1 + 1 + 2 + 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each case gets its own path, since loading the same path twice gives back the asset
        // already made for it. The comma is written only when members follow, which keeps the
        // empty case valid JSON.
        const IGL::ObstacleSectionData& data =
            ObstaclesText("sections/Frames" + std::to_string(i) + ".json",
                          "{\"_gridAmount\": 2" + (c.members.empty() ? "" : ", " + c.members) + "}");
        // A getter answering true lets the whole job finish without waiting for a frame, but it is
        // still asked as often as in the slow run, so both runs share one expected call count.
        for (const bool hurry : {false, true}) {
            CountingGetter getter(hurry);
            ObstacleSectionSpawner spawner(&data, 0);
            Engine::Task<void> build = spawner.InstantiateSectionAsync(getter.getter);
            EXPECT_EQ(FramesUntilDone(build), hurry ? 0 : c.buildFrames) << c.name;
            EXPECT_EQ(getter.calls, c.buildFrames) << c.name << ": the getter is asked at every yield point";
            // Reading the result ends the build before the teardown starts, and would bring out an
            // exception stored in the task.
            build.Result();
            // The counter runs on across tasks, so it is cleared to count the teardown alone.
            getter.calls = 0;
            Engine::Task<void> teardown = spawner.DestroySectionAsync(getter.getter);
            EXPECT_EQ(FramesUntilDone(teardown), hurry ? 0 : c.teardownFrames) << c.name;
            EXPECT_EQ(getter.calls, c.teardownFrames) << c.name;
            teardown.Result();
        }
    }
    // After two builds of every case the pools are full again, so no sliced run kept a copy.
    EXPECT_EQ(Parked<Obstacle>("Block"), 4u);
    EXPECT_EQ(Parked<Money>("Coin"), 20u);
}

// The getter is read afresh at each yield point, so streaming can speed up a build already under
// way. Six coins would need 7 frames; after 2 the answer flips and the next frame does all the
// rest.
TEST_F(ObstacleSectionSpawnerTest, AGetterThatTurnsTrueFinishesTheBuildInThatFrame) {
    PoolAll();
    const IGL::ObstacleSectionData& data =
        ObstaclesText("sections/Row.json", "{\"_moneys\": [" + Record("Coin", 0, 1, ", \"LineerAmount\": 6") + "]}");
    CountingGetter getter(false);
    ObstacleSectionSpawner spawner(&data, 0);
    Engine::Task<void> build = spawner.InstantiateSectionAsync(getter.getter);
    Step(2);
    ASSERT_FALSE(build.IsCompleted());
    EXPECT_TRUE(spawner.MoneyManagers().empty()) << "the row's manager is listed once all its coins are out";
    getter.answer = true;
    Step();
    EXPECT_TRUE(build.IsCompleted());
    ASSERT_EQ(spawner.MoneyManagers().size(), 1u);
    // The sixth coin stands at 1 + 5 * 1.5 = 8.5, so the hurried coins keep the same spacing as
    // those placed one per frame.
    EXPECT_EQ(spawner.MoneyManagers()[0]->SpawnedObjects()[5]->transform()->position(), (Vector3{0, 0, 8.5f}));
}

// Both lists are filtered from the managers in build order. Power-ups are entries 0 and 2 of the
// three obstacles. The third money row has no `LineerAmount`, so it spawns nothing and is still
// counted among the gems, while the filled coin row is not.
TEST_F(ObstacleSectionSpawnerTest, PowerUpsAndGemsAreNewListsChosenByKind) {
    PoolAll();
    const IGL::ObstacleSectionData& data = ObstaclesText(
        "sections/Kinds.json", "{\"_gridAmount\": 3, \"_obstacles\": [" + Record("Power", 0, 1) + ", " +
                                   Record("Block", 0, 2) + ", " + Record("Power", 2.5f, 3) + "], \"_moneys\": [" +
                                   Record("Gem", 0, 4, ", \"LineerAmount\": 2") + ", " +
                                   Record("Coin", 0, 5, ", \"LineerAmount\": 2") + ", " + Record("Coin", 0, 6) + "]}");
    ObstacleSectionSpawner spawner(&data, 0);
    spawner.InstantiateSection();

    auto powerUps = spawner.PowerUps();
    ASSERT_EQ(powerUps.size(), 2u);
    EXPECT_EQ(powerUps[0], spawner.ObstacleManagers()[0]);
    EXPECT_EQ(powerUps[1], spawner.ObstacleManagers()[2]);
    EXPECT_NE(dynamic_cast<IGL::PowerUp*>(powerUps[0]->Obstacle()), nullptr);
    auto gems = spawner.Gems();
    ASSERT_EQ(gems.size(), 2u) << "the gem row, and the row without coins";
    EXPECT_EQ(gems[0], spawner.MoneyManagers()[0]);
    EXPECT_EQ(gems[1], spawner.MoneyManagers()[2]);

    // Changing the returned lists leaves the spawner's own managers alone, so callers may use them
    // as scratch lists.
    powerUps.erase(powerUps.begin());
    gems.clear();
    EXPECT_EQ(spawner.PowerUps().size(), 2u);
    EXPECT_EQ(spawner.Gems().size(), 2u);
    EXPECT_EQ(spawner.ObstacleManagers().size(), 3u);

    // A power-up already back in its pool is not offered again.
    spawner.ObstacleManagers()[0]->DestroyObjects();
    EXPECT_EQ(spawner.PowerUps().size(), 1u);
}

// An arc is as long as the expected running speed and holds about one coin per unit, so its count
// depends on the grid offset. A straight row keeps its `LineerAmount` at every offset.
TEST_F(ObstacleSectionSpawnerTest, AnArcIsLaidOutForTheSpeedExpectedWhereTheSectionStarts) {
    PoolAll();
    const IGL::ObstacleSectionData& data =
        ObstaclesText("sections/Arc.json", "{\"_moneys\": [" + Record("Coin", 0, 0, ", \"IsPolynomial\": true") + ", " +
                                               Record("Coin", 0, 0, ", \"LineerAmount\": 4") + "]}");
    // The ramp runs from 10 to 20 over 100 s, that is over the first 1500 units.
    struct Case {
        int gridOffset;
        int arcCoins;
    };
    // Offset 200 starts at 1000 units. Speed grows by 0.1 per second, so there it is sqrt(100 + 2
    // * 0.1 * 1000), about 17.3, which gives 17 coins. Offset 300 is 1500 units, the end of the
    // ramp, and gives 20; offset 400 lies past the end and stays at 20.
    for (const Case c : {Case{0, 10}, Case{200, 17}, Case{300, 20}, Case{400, 20}}) {
        ObstacleSectionSpawner spawner(&data, c.gridOffset);
        // `CreateMoneySpawner` works out the layout without placing coins, so no build or teardown
        // is needed here.
        const IGL::MoneyDataSpawner arc = spawner.CreateMoneySpawner(data.Moneys()[0]);
        EXPECT_TRUE(arc.IsPolynomial());
        EXPECT_EQ(arc.GridOffset(), c.gridOffset);
        EXPECT_EQ(arc.CoinCount(), c.arcCoins) << "grid offset " << c.gridOffset;
        const IGL::MoneyDataSpawner row = spawner.CreateMoneySpawner(data.Moneys()[1]);
        EXPECT_FALSE(row.IsPolynomial());
        EXPECT_EQ(row.CoinCount(), 4);
    }
    // The arc peaks at the character's jump height.
    ObstacleSectionSpawner spawner(&data, 0);
    spawner.InstantiateSection();
    const auto coins = spawner.MoneyManagers()[0]->SpawnedObjects();
    ASSERT_EQ(coins.size(), 10u);
    // The arc is 10 long at offset 0, so coin 5 stands at its middle, z = 5, where the height is
    // greatest. The tolerance allows for rounding in the curve.
    EXPECT_NEAR(coins[5]->transform()->position().y, 1.2f, 1e-4f);
    EXPECT_NEAR(coins[5]->transform()->position().z, 5.0f, 1e-4f);
}

}  // namespace
