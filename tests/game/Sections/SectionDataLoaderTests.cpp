/*
 * Loads section JSON and checks the resulting assets, plus the exact messages logged for odd or
 * broken input. Tests go through the fixture's helpers where a section must load, and call
 * SectionDataLoader directly where a null result or the raw pointer matters. A section that loads
 * is kept under its path or name and shared from then on, while a failed one is not kept, so tests
 * that feed several texts need a path per text. Table tests clear the log before each row, so a
 * message count belongs to that row alone. The later tests move up a level, to folders of
 * sections, the lists of a map and the settings that name a start section.
 */
#include <string>
#include <vector>

#include "Gameplay/SectionControllerSettings.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "track/sections/TrackSectionTest.h"

using namespace TrackSectionTests;
using Engine::LogLevel;
using Engine::Vector3;
using IGL::SectionDataLoader;
using TulverminkRemaster::Gameplay::SectionControllerSettings;

namespace {

using SectionDataLoaderTest = TrackSectionTest;

// Addresses are compared, not contents: a template named in the section must resolve to the very
// object that Template() hands out for that name. A loader that built its own copy for a section
// would fail here.
TEST_F(SectionDataLoaderTest, AnObstacleSectionFileReadsEveryMemberAndResolvesItsTemplates) {
    const IGL::ObstacleSectionData& s = Obstacles("sections/Small.json");
    EXPECT_EQ(s.SourcePath(), "sections/Small.json");
    EXPECT_EQ(s.GridAmount(), 2);
    EXPECT_TRUE(s.HasSpecialEnvironment());
    // The environment section named by the file is shared in the same way, so its address must
    // match the one found by loading that path on its own.
    EXPECT_EQ(s.SpecialEnvironment(), &Environment("sections/Road1.json"));
    ASSERT_EQ(s.Obstacles().size(), 2u);
    EXPECT_EQ(s.Obstacles()[0].TemplateReference, &Template("Block"));
    EXPECT_EQ(s.Obstacles()[0].ID, 1);
    EXPECT_EQ(s.Obstacles()[0].LocalPosition, (Vector3{0, 0, 2.5f}));
    EXPECT_EQ(s.Obstacles()[1].TemplateReference, &Template("Power"));
    EXPECT_EQ(s.Obstacles()[1].LocalPosition, (Vector3{-2.5f, 0, 5}));
    ASSERT_EQ(s.Moneys().size(), 1u);
    EXPECT_EQ(s.Moneys()[0].TemplateReference, &Template("Gem"));
    EXPECT_EQ(s.Moneys()[0].LineerAmount, 2);
    EXPECT_FALSE(s.Moneys()[0].IsPolynomial);
    EXPECT_EQ(s.BakedSectionVisualsTemplate(), nullptr);
    EXPECT_EQ(s.DivideIndex(), std::vector<int>{1});
    EXPECT_FALSE(s.IsGatewaySection());

    // Looking up with at() needs an entry for both types. A type with no obstacles must still be
    // present with an empty list, so callers can look it up without testing for it first.
    const auto categories = s.CategoryObstacles();
    EXPECT_EQ(categories.at(IGL::ObstacleType::Obstacle).size(), 2u);
    EXPECT_TRUE(categories.at(IGL::ObstacleType::Tutorial).empty());

    // One file, one asset.
    EXPECT_EQ(&Obstacles("sections/Small.json"), &s);
    // A well-formed file must load silently. A warning here would mean that the reader does not
    // know one of the members the file uses.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Both item lists and the road are given with their optional members filled in, so a member that
// the reader drops shows up as a default value in the checks below.
TEST_F(SectionDataLoaderTest, AnEnvironmentSectionFileReadsEveryMember) {
    const IGL::EnvironmentSectionData& s = EnvironmentText("sections/Inline.json", R"({
        "_gridAmount": 3,
        "_infiniteItems": [{"TemplateReference": "templates/ForcedTile.json", "LocalPosition": [7, 0, 0], "VisualsCombined": true}],
        "_environmentItems": [{"TemplateReference": "templates/Lamp.json", "ID": 4, "LocalPosition": [-5.5, 0, 2],
                               "VisualsCombined": true, "LocalRotation": [0, 90, 0], "LocalScale": [2, 2, 2]}],
        "_road": "templates/Tile.json",
        "bakedSectionVisualsTemplate": "templates/Baked.json",
        "roadVisualsCombined": true,
        "_divideIndex": [0, 2] })");
    EXPECT_EQ(s.GridAmount(), 3);
    ASSERT_EQ(s.InfiniteItems().size(), 1u);
    EXPECT_EQ(s.InfiniteItems()[0].TemplateReference, &Template("ForcedTile"));
    EXPECT_TRUE(s.InfiniteItems()[0].VisualsCombined);
    ASSERT_EQ(s.EnvironmentItems().size(), 1u);
    const IGL::EnvironmentItemSpawnData& lamp = s.EnvironmentItems()[0];
    EXPECT_EQ(lamp.ID, 4);
    EXPECT_EQ(lamp.LocalRotation, (Vector3{0, 90, 0}));
    EXPECT_EQ(lamp.LocalScale, (Vector3{2, 2, 2}));
    // Lamp and ForcedTile are both stored with VisualsCombined true, so the template makes the
    // difference. An item whose visuals are already combined is skipped, unless its template
    // forces the spawn.
    EXPECT_FALSE(lamp.ShouldBeSpawned()) << "combined and not forced";
    EXPECT_TRUE(s.InfiniteItems()[0].ShouldBeSpawned()) << "combined but forced";
    EXPECT_EQ(s.Road(), &Template("Tile"));
    EXPECT_EQ(s.BakedSectionVisualsTemplate(), &Template("Baked"));
    EXPECT_TRUE(s.RoadVisualsCombined());
    // The road follows the same idea: roadVisualsCombined is true and the road is the plain Tile,
    // so no separate road object is to be spawned.
    EXPECT_FALSE(s.ShouldRoadObjectSpawn());
    EXPECT_EQ(s.DivideIndex(), (std::vector<int>{0, 2}));
}

// An empty object is a valid obstacle section. A missing _gridAmount gives 1 and not 0, and it
// does so without an error.
TEST_F(SectionDataLoaderTest, MissingMembersKeepTheirDefaultsAndAMissingLengthReadsAsOneCell) {
    const IGL::ObstacleSectionData& s = ObstaclesText("sections/Bare.json", "{}");
    EXPECT_EQ(s.GridAmount(), 1);
    EXPECT_FALSE(s.HasSpecialEnvironment());
    EXPECT_EQ(s.SpecialEnvironment(), nullptr);
    EXPECT_TRUE(s.Obstacles().empty());
    EXPECT_TRUE(s.TutorialObstacles().empty());
    EXPECT_TRUE(s.Moneys().empty());
    // The second text needs a path of its own, because "sections/Bare.json" is already kept and
    // would give back the empty section. TemplateReference is the one member a record cannot leave
    // out, so this is the smallest record that loads.
    const IGL::ObstacleSectionData& record =
        ObstaclesText("sections/BareRecord.json", R"({"_obstacles": [{"TemplateReference": "templates/Block.json"}]})");
    EXPECT_EQ(record.Obstacles()[0].ID, 0);
    EXPECT_EQ(record.Obstacles()[0].LocalPosition, Vector3{});
    EXPECT_FALSE(record.Obstacles()[0].VisualsCombined);
    // A record without a Type counts as an ordinary obstacle, so only other kinds have to state
    // theirs in the file.
    EXPECT_EQ(record.Obstacles()[0].Type, IGL::ObstacleType::Obstacle);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A stored length below 1 reads as one cell: the section stays in its map, and the file is named.
TEST_F(SectionDataLoaderTest, AStoredLengthBelowOneReadsAsOneCellWithAWarningAndTheSectionIsKept) {
    // The environment flag picks the loader. The warning is stored without the file name, which
    // the loop puts in front.
    struct Case {
        const char* text;
        bool environment;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {R"({"_gridAmount": 0})", false, "member _gridAmount is 0, below 1; it reads as 1"},
        {R"({"_gridAmount": -3, "_road": "templates/Tile.json"})", true,
         "member _gridAmount is -3, below 1; it reads as 1"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The path differs per row, as in "sections/Short0.json" and "sections/Short1.json". With
        // one shared path the second row would get the first row's kept section back, and its own
        // text would not be read.
        const std::string path = "sections/Short" + std::to_string(i) + ".json";
        log.Clear();
        using TulverminkRemaster::General::SectionData;
        // The two loaders return different pointer types, and a conditional expression needs a
        // common one. Casting the first branch to the shared base is enough, since the second then
        // converts by itself.
        const SectionData* section =
            c.environment ? static_cast<const SectionData*>(SectionDataLoader::LoadEnvironmentSectionText(path, c.text))
                          : SectionDataLoader::LoadObstacleSectionText(path, c.text);
        ASSERT_NE(section, nullptr) << c.text;
        // Both 0 and -3 end up as 1: the value is raised to the bound, and the sign is not simply
        // dropped, which would give 3.
        EXPECT_EQ(section->GridAmount(), 1) << c.text;
        EXPECT_EQ(log.Count(path + ": " + c.warning), 1) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.text;
    }
    // The bound itself is a row that loads.
    const IGL::ObstacleSectionData& full = ObstaclesText(
        "sections/FullRow.json", R"({"_moneys": [{"TemplateReference": "templates/Coin.json", "LineerAmount": 1000}]})");
    // The upper bound is inclusive. 1000 loads here, while 1001 is refused in the table of bad
    // sections below.
    EXPECT_EQ(full.Moneys()[0].LineerAmount, 1000);
}

// Extra members must not cost the section. One sits at the root and one inside a list record, to
// show that the message gives the full way to the member, index included.
TEST_F(SectionDataLoaderTest, UnknownMembersOnlyWarnNamingWhereTheySit) {
    const IGL::ObstacleSectionData* s = SectionDataLoader::LoadObstacleSectionText(
        "sections/Chatty.json",
        R"({"_gridAmount": 1, "note": "x", "_obstacles": [{"TemplateReference": "templates/Block.json", "Colour": 3}]})");
    ASSERT_NE(s, nullptr);
    // Two unknown members give two warnings, so the known members next to them cause none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count("sections/Chatty.json: unknown member note is ignored"), 1);
    EXPECT_EQ(log.Count("sections/Chatty.json: unknown member _obstacles[0].Colour is ignored"), 1);
}

TEST_F(SectionDataLoaderTest, BadSectionsGiveNoAssetAndAnErrorNamingTheFileAndTheMember) {
    // The error is the part after the file name, and the loop adds the name. The flag chooses
    // between the obstacle and the environment loader, since some rules, such as the required
    // _road, hold for environment sections.
    struct Case {
        const char* text;
        bool environment;
        const char* error;
    };
    const std::string okRecord = R"({"TemplateReference": "templates/Block.json"})";
    // Rows run from text that is not an object, through wrong types, to references that load but
    // lack the needed component on their root. Some rows put good records before the bad one, so
    // the reported index has to be counted: the missing template comes third and must be named
    // _obstacles[2], not _obstacles[0]. The amount 2000000000 still fits a 32-bit int, so it is
    // the range check that must refuse it, not the type check.
    const std::vector<Case> cases = {
        {"[1, 2]", false, "the text is not a JSON object"},
        {"{ \"_gridAmount\": ", false, "the text is not valid JSON"},
        {R"({"_gridAmount": 2.5})", false, "member _gridAmount must be a whole number"},
        {R"({"_obstacles": {}})", false, "member _obstacles must be a list"},
        {R"({"_obstacles": [3]})", false, "member _obstacles[0] must be an object"},
        {R"({"_obstacles": [{"TemplateReference": "templates/Block.json"}, {"TemplateReference": "templates/Block.json"},
                            {"TemplateReference": "templates/Missing.json"}]})",
         false, "member _obstacles[2].TemplateReference names a template that did not load: templates/Missing.json"},
        {R"({"_obstacles": [{"ID": 1}]})", false, "member _obstacles[0].TemplateReference is required"},
        {R"({"_tutorialObstacles": [{"TemplateReference": "templates/Coin.json"}]})", false,
         "member _tutorialObstacles[0].TemplateReference names a template without an Obstacle on its root: "
         "templates/Coin.json"},
        {R"({"_moneys": [{"TemplateReference": "templates/Block.json"}]})", false,
         "member _moneys[0].TemplateReference names a template without a Money on its root: templates/Block.json"},
        {R"({"_moneys": [{"TemplateReference": "templates/Coin.json", "LineerAmount": -1}]})", false,
         "member _moneys[0].LineerAmount must be from 0 to 1000, not -1"},
        {R"({"_moneys": [{"TemplateReference": "templates/Coin.json", "LineerAmount": 3},
                         {"TemplateReference": "templates/Coin.json", "LineerAmount": 1001}]})",
         false, "member _moneys[1].LineerAmount must be from 0 to 1000, not 1001"},
        {R"({"_moneys": [{"TemplateReference": "templates/Coin.json", "LineerAmount": 2000000000}]})", false,
         "member _moneys[0].LineerAmount must be from 0 to 1000, not 2000000000"},
        {R"({"_obstacles": [{"TemplateReference": "templates/Block.json", "LocalPosition": [1, 2]}]})", false,
         "member _obstacles[0].LocalPosition must be [x, y, z]"},
        {R"({"_obstacles": [{"TemplateReference": "templates/Block.json", "Type": 2}]})", false,
         "member _obstacles[0].Type is out of range"},
        {R"({"_obstacles": [{"TemplateReference": "templates/Block.json", "VisualsCombined": 1}]})", false,
         "member _obstacles[0].VisualsCombined must be true or false"},
        {R"({"_obstacles": [{"TemplateReference": "../outside.json"}]})", false,
         "member _obstacles[0].TemplateReference must be a relative path inside the assets folder: "
         "\"../outside.json\""},
        {R"({"_specialEnvironment": "sections/NoSuch.json"})", false,
         "member _specialEnvironment names an environment section that did not load: sections/NoSuch.json"},
        {R"({"bakedSectionVisualsTemplate": "templates/Lamp.json"})", false,
         "member bakedSectionVisualsTemplate names a template without an OptimizedEnvironmentSectionVisuals on its "
         "root: "
         "templates/Lamp.json"},
        {R"({"_gridAmount": 1})", true, "member _road is required"},
        {R"({"_road": "templates/Lamp.json"})", true,
         "member _road names a template without an InfiniteEnvironmentItem on its root: templates/Lamp.json"},
        {R"({"_road": "templates/Tile.json", "_environmentItems": [{"TemplateReference": "templates/Tile.json"}]})",
         true,
         "member _environmentItems[0].TemplateReference names a template without an EnvironmentItem on its root: "
         "templates/Tile.json"},
        {R"({"_road": "templates/Tile.json", "_divideIndex": [1, "x"]})", true,
         "member _divideIndex[1] must be a whole number"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = "sections/Bad" + std::to_string(i) + ".json";
        log.Clear();
        // The loaders return unrelated pointer types here, so each result is compared with null
        // inside its own branch and only the bool is shared.
        const bool loaded = c.environment ? SectionDataLoader::LoadEnvironmentSectionText(path, c.text) != nullptr
                                          : SectionDataLoader::LoadObstacleSectionText(path, c.text) != nullptr;
        EXPECT_FALSE(loaded) << c.text;
        // The full message is expected exactly once. For the first row that is
        // "sections/Bad0.json: the text is not a JSON object", so one fault must not be reported
        // again on the way out.
        EXPECT_EQ(log.Count(path + ": " + c.error), 1) << c.text;
    }
    // A failed path is read again at its next use.
    EXPECT_NE(SectionDataLoader::LoadObstacleSectionText("sections/Bad0.json", "{}"), nullptr);
}

// Sections of a downloaded pack are read from its text under "<pack file>#<key>": that name is the
// one their messages give and the one they are kept under.
TEST_F(SectionDataLoaderTest, ASectionFromAPackIsNamedAndKeptByItsPackAndKey) {
    // The part after "#" looks like a path but only tells sections of one pack apart. The whole
    // string is the identity, so two packs can hold the same key without sharing a section.
    const std::string name = "Forest_Obstacles.pack.json#sections/Forest/obstacles/01.json";
    // This failure must leave nothing behind under the name, or the next load with good text would
    // still give null.
    EXPECT_EQ(SectionDataLoader::LoadObstacleSectionText(name, R"({"_obstacles": [{"ID": 1}]})"), nullptr);
    EXPECT_EQ(log.Count(name + ": member _obstacles[0].TemplateReference is required"), 1);
    const auto* section = SectionDataLoader::LoadObstacleSectionText(name, R"({"_gridAmount": 2, "note": 1})");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->SourcePath(), name);
    EXPECT_EQ(log.Count(name + ": unknown member note is ignored"), 1);
    // The third text is different, yet the same pointer comes back: once a section is kept under a
    // name, that section wins and the new text has no effect.
    EXPECT_EQ(SectionDataLoader::LoadObstacleSectionText(name, "{}"), section);
}

// Order is by byte value, not by number or by alphabet. "A10" comes before "A2" because '1' is
// less than '2', and "B" comes before "a" because capital letters have lower codes in ASCII. The
// order then does not depend on the locale or on how the file system lists the folder.
TEST_F(SectionDataLoaderTest, AFolderLoadsInFileNameByteOrderAndLeavesOutTheFilesThatFail) {
    auto list = SectionDataLoader::LoadObstacleSectionFolder("sections/order");
    // The optional separates two failures: a folder that cannot be read gives no value, while a
    // readable folder with a bad file in it still gives the list of the good ones.
    ASSERT_TRUE(list.has_value());
    std::vector<std::string> names;
    for (const IGL::ObstacleSectionData* s : *list) names.push_back(s->SourcePath());
    EXPECT_EQ(names, (std::vector<std::string>{"sections/order/A10.json", "sections/order/A2.json",
                                               "sections/order/B.json", "sections/order/a.json"}));
    // Broken.json is absent from the names above but must be reported here, so that a section does
    // not vanish from its folder unnoticed.
    EXPECT_EQ(
        log.Count("sections/order/Broken.json: member _obstacles[0].TemplateReference names a template that did not "
                  "load: templates/Missing.json"),
        1);

    EXPECT_FALSE(SectionDataLoader::LoadObstacleSectionFolder("sections/NoSuchFolder").has_value());
    EXPECT_EQ(log.Count("sections/NoSuchFolder: cannot read the section folder"), 1);
}

// The map name becomes a folder under "sections/". The obstacle and environment lists belong to
// the map, and the tutorial list comes along unless the second argument turns it off.
TEST_F(SectionDataLoaderTest, AMapsFolderListsHoldItsSectionsAndTheTutorialList) {
    const IGL::MapFolderSectionLists lists("TestMap");
    ASSERT_EQ(lists.ObstacleSectionDatas().size(), 2u);
    EXPECT_EQ(lists.ObstacleSectionDatas()[0]->SourcePath(), "sections/TestMap/obstacles/O1_Pair.json");
    EXPECT_EQ(lists.ObstacleSectionDatas()[1]->SourcePath(), "sections/TestMap/obstacles/O2_Arc.json");
    ASSERT_EQ(lists.EnvironmentSectionDatas().size(), 1u);
    ASSERT_NE(lists.TutorialObstacleSectionDatas(), nullptr);
    EXPECT_EQ(lists.TutorialObstacleSectionDatas()->size(), 2u);

    // Null means that the list was not asked for, which differs from a list that was asked for and
    // is empty. Callers that pass false must test the pointer before using it.
    EXPECT_EQ(IGL::MapFolderSectionLists("TestMap", false).TutorialObstacleSectionDatas(), nullptr);
    log.Clear();
    // A map without folders still gives a usable object with empty lists. The failure shows only
    // in the log, so code that needs sections has to check for empty lists itself.
    const IGL::MapFolderSectionLists missing("NoSuchMap");
    EXPECT_TRUE(missing.ObstacleSectionDatas().empty());
    EXPECT_TRUE(missing.EnvironmentSectionDatas().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// The same settings object is applied three times, with a path that loads, one that does not and
// none at all. Each ApplySettings call must replace what the one before it left in Instance().
TEST_F(SectionDataLoaderTest, TheSettingsLoadTheirStartSectionAndNameTheMemberWhenItFails) {
    TrackSettings s;
    ApplySettings(s);
    ASSERT_NE(SectionControllerSettings::Instance()->EmptyObstacleStart(), nullptr);
    EXPECT_EQ(SectionControllerSettings::Instance()->EmptyObstacleStart(),
              &Obstacles("sections/common/EmptyStart.json"));

    // Two members change at once: the path is meant to fail, and the new index shows whether the
    // failure stops the members beside it from loading.
    s.emptyObstacleStart = "sections/NoSuch.json";
    s.targetIndex = 9;
    ApplySettings(s);
    // The member name is matched to the letter as it appears in the message, so the spelling in
    // the code and the one here have to change together.
    EXPECT_EQ(log.Count("SectionControllerSettings: member _emptyObstacleSectionm names a section that did not load: "
                        "sections/NoSuch.json"),
              1);
    EXPECT_EQ(SectionControllerSettings::Instance()->EmptyObstacleStart(), nullptr);
    EXPECT_EQ(SectionControllerSettings::Instance()->TargetIndex(), 9) << "the rest of the settings still load";

    log.Clear();
    // An empty path means that no start section is set. That gives null as a failed load does, but
    // without an error, so the pointer alone cannot tell the two cases apart.
    s.emptyObstacleStart.clear();
    ApplySettings(s);
    EXPECT_EQ(SectionControllerSettings::Instance()->EmptyObstacleStart(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no member is no error at load";
}

}  // namespace
