/*
 * Checks which object pools are made for a set of section lists. `CreateObjectPools` walks the
 * obstacle, environment and tutorial lists and adds one pool per distinct template to the provider
 * for its kind. Scenery that would not be spawned is passed over, because its look is already in
 * the baked visuals. The lists are set by hand here, so each section can add one reason for a pool
 * to exist or not.
 */
#include <string>

#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "engine/core/FindObjects.h"
#include "track/sections/TrackSectionTest.h"

using namespace TrackSectionTests;
using IGL::EnvironmentItem;
using IGL::InfiniteEnvironmentItem;
using IGL::MapFolderSectionLists;
using IGL::Money;
using IGL::Obstacle;
using IGL::SectionPools;

namespace {

using SectionPoolsTest = TrackSectionTest;

// The sections overlap on purpose: a template may be named twice, be combined, or be forced.
// Distinct templates decide the number of pools, so naming one again in another section adds
// neither a pool nor copies.
TEST_F(SectionPoolsTest, EveryTemplateTheListsNameGetsOnePoolAndUnspawnedSceneryNone) {
    MapFolderSectionLists lists;
    lists.SetObstacleSectionDatas(
        {&Obstacles("sections/Small.json"), &Obstacles("sections/TestMap/obstacles/O1_Pair.json"),
         &ObstaclesText("sections/Baked.json", R"({"bakedSectionVisualsTemplate": "templates/Baked.json"})")});
    lists.SetEnvironmentSectionDatas(
        {&Environment("sections/Road1.json"),
         &EnvironmentText("sections/Combined.json",
                          R"({"_road": "templates/ForcedTile.json", "roadVisualsCombined": true,
             "_environmentItems": [{"TemplateReference": "templates/ForcedLamp.json", "VisualsCombined": true}]})"),
         &EnvironmentText("sections/Hidden.json",
                          R"({"_road": "templates/ForcedTile.json", "roadVisualsCombined": false,
             "_infiniteItems": [{"TemplateReference": "templates/Tile.json", "VisualsCombined": true}]})")});
    lists.SetTutorialObstacleSectionDatas(
        std::vector<const IGL::ObstacleSectionData*>{&Obstacles("sections/tutorial/T1_Lesson.json")});

    SectionPools::CreateObjectPools(lists);
    EXPECT_EQ(providers.Obstacles.ObjectPool().size(), 3u) << "Block, Power and the tutorial's Spare";
    EXPECT_EQ(Parked<Obstacle>("Block"), 4u) << "named by two sections, pooled once";
    // Spare is named by the tutorial section alone, so this count fails if the tutorial list is
    // not walked.
    EXPECT_EQ(Parked<Obstacle>("Spare"), 1u);
    EXPECT_EQ(providers.Moneys.ObjectPool().size(), 2u);
    // The provider finds a money template by its `BuyType`, which works only once that template
    // has a pool.
    EXPECT_EQ(providers.Moneys.GetMoneyRef(TulverminkRemaster::BuyType::Gem), &Template("Gem"));
    EXPECT_EQ(providers.EnvironmentItems.ObjectPool().size(), 2u)
        << "Lamp, and the forced lamp despite its baked visuals";
    // Tile is the road of Road1; the combined Tile record of Hidden adds nothing; ForcedTile is forced.
    EXPECT_EQ(providers.InfiniteEnvironmentItems.ObjectPool().size(), 2u);
    EXPECT_EQ(providers.SectionVisuals.ObjectPool().size(), 1u);

    // Counts every obstacle in the scene, not just the parked ones, so copies made outside the
    // pools by a second pass would be noticed too. This makes it harmless to call the function
    // again with the same lists.
    const std::size_t copies = Engine::FindObjectsOfType<Obstacle>().size();
    SectionPools::CreateObjectPools(lists);
    EXPECT_EQ(Engine::FindObjectsOfType<Obstacle>().size(), copies) << "a second pass makes nothing";
}

// Counterpart of the forced case above: road, infinite item and lamp are all combined and none is
// forced. Pools for them would hold copies that no section asks for.
TEST_F(SectionPoolsTest, SceneryThatExistsOnlyInTheBakedVisualsGetsNoPool) {
    MapFolderSectionLists lists;
    lists.SetEnvironmentSectionDatas({&EnvironmentText("sections/BakedRoad.json", R"({"_road": "templates/Tile.json",
        "roadVisualsCombined": true,
        "_infiniteItems": [{"TemplateReference": "templates/Tile.json", "VisualsCombined": true}],
        "_environmentItems": [{"TemplateReference": "templates/Lamp.json", "VisualsCombined": true}]})")});
    SectionPools::CreateObjectPools(lists);
    EXPECT_TRUE(providers.InfiniteEnvironmentItems.ObjectPool().empty());
    EXPECT_TRUE(providers.EnvironmentItems.ObjectPool().empty());
}

}  // namespace
