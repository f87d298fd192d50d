#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Application.h"
#include "engine/data/AssetPaths.h"
#include "engine/physics/LayerTable.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

using LayerTableTest = EngineTest;

TEST_F(LayerTableTest, ShippedTableIsLoadedOnFirstUse) {
    const std::vector<std::string> expected = {"Default", "Obstacle", "Ground", "WayGround", "Crouchable", "Player"};
    EXPECT_EQ(LayerTable::NamedLayerCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(LayerTable::NameToLayer(expected[i]), i) << expected[i];
        EXPECT_EQ(LayerTable::LayerToName(i), expected[i]);
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LayerTableTest, UnknownNamesAndIndicesReadAsNone) {
    for (const char* name : {"", "player", "Lava", "Player "}) EXPECT_EQ(LayerTable::NameToLayer(name), -1) << name;
    for (int index : {-1, 6, 30, 31, 32, 1000}) EXPECT_EQ(LayerTable::LayerToName(index), "") << index;
}

TEST_F(LayerTableTest, BadTablesAreErrorsNamingTheSourceAndKeepTheOldTable) {
    std::string tooMany = R"({"layers": [)";
    for (int i = 0; i < 32; ++i) tooMany += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    tooMany += "]}";
    struct Row {
        std::string text;
        const char* error;
    };
    const std::vector<Row> rows = {
        {R"({"layers": ["A", "B", "A"]})", "test-layers: duplicate layer name \"A\""},
        {R"({"layers": ["A", ""]})", "test-layers: layer 1 has an empty name"},
        {tooMany, "test-layers: has more than 31 layer names"},
        {R"({"layers": ["A", 2]})", "test-layers: member layers must be a list of names"},
        {R"({"layers": "A"})", "test-layers: member layers must be a list of names"},
        {R"({"names": ["A"]})", "test-layers: member layers must be a list of names"},
        {R"(["A", "B"])", "test-layers: the text is not a JSON object"},
        {R"({"layers": [)", "test-layers: the text is not valid JSON"},
    };
    ASSERT_TRUE(LayerTable::SetNames({"Keep", "These"}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        log.Clear();
        EXPECT_FALSE(LayerTable::LoadText(row.text, "test-layers"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(row.error), 1);
        EXPECT_EQ(LayerTable::NameToLayer("These"), 1);
        EXPECT_EQ(LayerTable::NamedLayerCount(), 2);
    }
}

TEST_F(LayerTableTest, ThirtyOneNamesFillEveryIndexButTheLast) {
    std::vector<std::string> names;
    for (int i = 0; i < LayerTable::MaxNames; ++i) names.push_back("L" + std::to_string(i));
    ASSERT_TRUE(LayerTable::SetNames(names));
    EXPECT_EQ(LayerTable::NameToLayer("L30"), 30);
    EXPECT_EQ(LayerTable::LayerToName(30), "L30");
    EXPECT_EQ(LayerTable::LayerToName(31), "");
}

TEST_F(LayerTableTest, UnknownMembersWarnAndTheTableStillLoads) {
    EXPECT_TRUE(LayerTable::LoadText(R"({"layers": ["Default", "Water"], "matrix": []})", "test-layers"));
    EXPECT_EQ(log.Count("test-layers: unknown member matrix is ignored"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(LayerTable::NameToLayer("Water"), 1);
    EXPECT_EQ(LayerTable::NameToLayer("Player"), -1);
}

TEST_F(LayerTableTest, MissingFileIsAnErrorNamingIt) {
    const std::string path = std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/physics/NoSuchLayers.json";
    EXPECT_FALSE(LayerTable::LoadFile(path));
    EXPECT_EQ(log.Count(path + ": cannot read the file"), 1);
}

TEST_F(LayerTableTest, ResetGoesBackToTheShippedTable) {
    ASSERT_TRUE(LayerTable::SetNames({"Only"}));
    EXPECT_EQ(LayerTable::NameToLayer("Player"), -1);
    Application::ResetForTests();
    EXPECT_EQ(LayerTable::NameToLayer("Player"), 5);
    EXPECT_EQ(LayerTable::NameToLayer("Only"), -1);
}

TEST_F(LayerTableTest, AMissingDefaultFileIsReportedOnce) {
    // Puts the real root back even when a check fails.
    struct RootGuard {
        std::string root = AssetPaths::Root();
        ~RootGuard() { AssetPaths::SetRoot(root); }
    } guard;
    AssetPaths::SetRoot(std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/no-assets-here");
    LayerTable::ResetForTests();
    EXPECT_EQ(LayerTable::NameToLayer("Player"), -1);
    EXPECT_EQ(LayerTable::NameToLayer("Default"), -1);
    EXPECT_EQ(LayerTable::LayerToName(0), "");
    EXPECT_EQ(log.Count(LayerTable::DefaultPath() + ": cannot read the file"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
