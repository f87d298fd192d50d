/*
 * Checks how an environment section is laid out from its data and returned to the pools, in one go
 * and spread over frames. Each test fills the template pools, turns small JSON texts into section
 * data, gives them to a spawner with a grid start, builds, and tears down again. The pools are
 * shared state, so parked counts show whether the objects came back. Scenery already contained in
 * baked visuals is spawned only when its template is forced.
 */
#include <string>
#include <vector>

#include "InGameLevelGeneration/EnvironmentSectionSpawner.h"
#include "track/sections/TrackSectionTest.h"

using namespace TrackSectionTests;
using Engine::Vector3;
using IGL::EnvironmentItem;
using IGL::EnvironmentSectionSpawner;
using IGL::InfiniteEnvironmentItem;

namespace {

class EnvironmentSectionSpawnerTest : public TrackSectionTest {
protected:
    void PoolAll() {
        for (const char* name : {"Lamp", "ForcedLamp"}) providers.EnvironmentItems.CreateObjectPool(Template(name));
        for (const char* name : {"Tile", "ForcedTile"})
            providers.InfiniteEnvironmentItems.CreateObjectPool(Template(name));
        providers.SectionVisuals.CreateObjectPool(Template("Baked"));
    }

    // The local position puts the item 7 to the side and 1 forward from its cell. Text passed as
    // extra goes in before the closing brace and so must bring its own leading comma.
    static std::string Item(const char* tmpl, const char* extra = "") {
        return std::string("{\"TemplateReference\": \"templates/") + tmpl + ".json\", \"LocalPosition\": [7, 0, 1]" +
               extra + "}";
    }

    // A slot without a copy is reported as kPark, which keeps one entry per slot and makes a
    // missing copy show up in comparisons.
    static std::vector<Vector3> Positions(const IGL::InfiniteEnvironmentItemManager& manager) {
        std::vector<Vector3> positions;
        for (const auto& copy : manager.SpawnedObjects())
            positions.push_back(copy ? copy->transform()->position() : kPark);
        return positions;
    }
};

TEST_F(EnvironmentSectionSpawnerTest, ABuildLaysScenerySingleItemsAndTheRoadInThreeLanes) {
    PoolAll();
    const IGL::EnvironmentSectionData& data = EnvironmentText(
        "sections/Env.json", "{\"_gridAmount\": 3, \"_road\": \"templates/Tile.json\", \"_infiniteItems\": [" +
                                 Item("Tile") + "], \"_environmentItems\": [" +
                                 Item("Lamp", ", \"LocalRotation\": [0, 90, 0]") + "]}");
    // Cells are 5 long, so grid start 2 places the origin at z = 10. With local z 1 the lamp lands
    // at 11, and three repeats of the tile at 11, 16 and 21.
    EnvironmentSectionSpawner spawner(&data, 2);
    spawner.InstantiateSection();

    ASSERT_EQ(spawner.InfiniteEnvironmentItemManagers().size(), 1u);
    EXPECT_EQ(Positions(*spawner.InfiniteEnvironmentItemManagers()[0]),
              (std::vector<Vector3>{{7, 0, 11}, {7, 0, 16}, {7, 0, 21}}));
    ASSERT_EQ(spawner.EnvironmentManagers().size(), 1u);
    EnvironmentItem* lamp = spawner.EnvironmentManagers()[0]->EnvironmentItem();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->transform()->position(), (Vector3{7, 0, 11}));
    EXPECT_NEAR(lamp->Visuals()->eulerAngles().y, 90.0f, 1e-3f);

    // Left, centre, right; one tile per cell from the section's origin.
    ASSERT_EQ(spawner.RoadManagers().size(), 3u);
    const float x[3] = {-2.5f, 0, 2.5f};
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_EQ(Positions(*spawner.RoadManagers()[static_cast<std::size_t>(lane)]),
                  (std::vector<Vector3>{{x[lane], 0, 10}, {x[lane], 0, 15}, {x[lane], 0, 20}}))
            << "lane " << lane;
    // Three repeating copies plus 3 lanes of 3 road tiles make 12, which uses up the pool.
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>("Tile"), 0u) << "12 tiles were parked, 12 are out";

    spawner.DestroySection();
    EXPECT_EQ(lamp->transform()->position(), kPark);
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>("Tile"), 12u);
    EXPECT_EQ(Parked<EnvironmentItem>("Lamp"), 2u);
    for (const auto& manager : spawner.RoadManagers()) EXPECT_TRUE(manager->IsObjectsDestroyed());
}

TEST_F(EnvironmentSectionSpawnerTest, ACombinedRoadIsLaidOnlyWhenItsTemplateIsForcedAndThenDropsItsVisuals) {
    PoolAll();
    struct Case {
        const char* road;
        bool combined;
        std::size_t lanes;
        bool visualsDropped;
    };
    // Only combined and not forced leaves the road out, as its picture is already in the baked
    // visuals. Forced and combined lays all 3 lanes for the objects themselves but drops their
    // visuals, which would otherwise be drawn twice.
    const std::vector<Case> cases = {
        {"Tile", false, 3, false},
        {"Tile", true, 0, false},
        {"ForcedTile", true, 3, true},
        {"ForcedTile", false, 3, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const IGL::EnvironmentSectionData& data =
            EnvironmentText("sections/Road" + std::to_string(i) + ".json",
                            std::string("{\"_road\": \"templates/") + c.road +
                                ".json\", \"roadVisualsCombined\": " + (c.combined ? "true" : "false") + "}");
        EXPECT_EQ(data.ShouldRoadObjectSpawn(), c.lanes > 0);
        EnvironmentSectionSpawner spawner(&data, 0);
        spawner.InstantiateSection();
        ASSERT_EQ(spawner.RoadManagers().size(), c.lanes) << c.road << " combined " << c.combined;
        for (const auto& lane : spawner.RoadManagers())
            EXPECT_EQ(lane->SpawnedObjects()[0]->VisualsDestroyed(), c.visualsDropped) << c.road;
        spawner.DestroySection();
    }
}

TEST_F(EnvironmentSectionSpawnerTest, TimeSlicedBuildsSkipUnspawnedSceneryAndTakeOneFramePerStep) {
    PoolAll();
    struct Case {
        const char* name;
        std::string members;
        int buildFrames;
        // Teardown takes one step per object returned: 3 lanes * 2 tiles = 6 for the road, 2 for a
        // repeating item, 1 for a lamp or the baked visuals.
        int teardownFrames;
    };
    // Combined and not forced: the road and the lamp exist only in the baked visuals.
    const std::string noRoad = "\"_road\": \"templates/Tile.json\", \"roadVisualsCombined\": true";
    // Build steps with _gridAmount 2: the whole road takes 1, an item 3, a scale adds 1 and
    // dropping combined visuals adds 1, so the forced scaled lamp takes 5. A repeating item pays
    // per copy, 3 * 2. "everything" sums to 6 + 3 + 1 + 1 = 11; its unforced combined lamp adds
    // nothing.
    const std::vector<Case> cases = {
        {"nothing spawned", noRoad + ", \"_environmentItems\": [" + Item("Lamp", ", \"VisualsCombined\": true") + "]",
         0, 0},
        {"road", "\"_road\": \"templates/Tile.json\"", 1, 3 * 2},
        {"item", noRoad + ", \"_environmentItems\": [" + Item("Lamp") + "]", 3, 1},
        {"scaled item", noRoad + ", \"_environmentItems\": [" + Item("Lamp", ", \"LocalScale\": [2, 2, 2]") + "]", 4,
         1},
        {"forced combined item",
         noRoad + ", \"_environmentItems\": [" +
             Item("ForcedLamp", ", \"VisualsCombined\": true, \"LocalScale\": [2, 2, 2]") + "]",
         5, 1},
        {"repeating item", noRoad + ", \"_infiniteItems\": [" + Item("Tile") + "]", 3 * 2, 2},
        {"forced combined repeating item",
         noRoad + ", \"_infiniteItems\": [" + Item("ForcedTile", ", \"VisualsCombined\": true") + "]", 4 * 2, 2},
        {"baked visuals", noRoad + ", \"bakedSectionVisualsTemplate\": \"templates/Baked.json\"", 1, 1},
        {"everything",
         "\"_road\": \"templates/Tile.json\", \"_infiniteItems\": [" + Item("Tile") + "], \"_environmentItems\": [" +
             Item("Lamp") + ", " + Item("Lamp", ", \"VisualsCombined\": true") +
             "], \"bakedSectionVisualsTemplate\": \"templates/Baked.json\"",
         6 + 3 + 1 + 1, 2 + 1 + 6 + 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const IGL::EnvironmentSectionData& data = EnvironmentText("sections/EnvFrames" + std::to_string(i) + ".json",
                                                                  "{\"_gridAmount\": 2, " + c.members + "}");
        for (const bool hurry : {false, true}) {
            CountingGetter getter(hurry);
            EnvironmentSectionSpawner spawner(&data, 0);
            Engine::Task<void> build = spawner.InstantiateSectionAsync(getter.getter);
            EXPECT_EQ(FramesUntilDone(build), hurry ? 0 : c.buildFrames) << c.name;
            // The getter is asked once per step even in a hurry; hurry only removes the wait, so
            // calls match while the frame count is 0.
            EXPECT_EQ(getter.calls, c.buildFrames) << c.name;
            build.Result();
            getter.calls = 0;
            Engine::Task<void> teardown = spawner.DestroySectionAsync(getter.getter);
            EXPECT_EQ(FramesUntilDone(teardown), hurry ? 0 : c.teardownFrames) << c.name;
            teardown.Result();
        }
    }
    // After nine cases built and torn down twice each, a single object lost along the way would
    // show here.
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>("Tile"), 12u);
    EXPECT_EQ(Parked<EnvironmentItem>("Lamp"), 2u);
}

}  // namespace
