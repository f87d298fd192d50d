/*
 * Checks the process-wide layer table, which maps names to indices 0 to 31 and holds two separate
 * sets of layer pairs, one that collides and one that overlaps. The tests either query the shipped
 * table, which loads itself on the first lookup, or replace it through LoadText, LoadFile or
 * SetNames and query again. The table is static, so a replacement stays in force until the next
 * successful load or a reset. A failed load returns false, and its message is read back from the
 * fixture's log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Application.h"
#include "engine/io/AssetPaths.h"
#include "engine/physics/LayerTable.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

using LayerTableTest = EngineTest;

struct NamedLayer {
    const char* name;
    int index;
};
// Written out by hand rather than read from the asset, so an edit to the shipped layers must be
// repeated here. Indices 1 to 7 are gaps on purpose: layer numbers are positions, and Player has
// to stay at 8.
const std::vector<NamedLayer> kShipped = {{"Default", 0},    {"Player", 8},    {"Ground", 9},
                                          {"WayGround", 10}, {"Obstacle", 11}, {"Crouchable", 12},
                                          {"Coin", 13},      {"PickUp", 14},   {"Scenery", 15}};

// Exact, case-sensitive search. A name that is not listed gives -1, which must not reach the
// shifts below, so callers pass names from kShipped.
int Shipped(const char* name) {
    for (const NamedLayer& l : kShipped)
        if (std::string(l.name) == name) return l.index;
    return -1;
}

TEST_F(LayerTableTest, ShippedTableIsLoadedOnFirstUseWithItsGaps) {
    for (const NamedLayer& l : kShipped) {
        EXPECT_EQ(LayerTable::NameToLayer(l.name), l.index) << l.name;
        EXPECT_EQ(LayerTable::LayerToName(l.index), l.name);
    }
    // A sample of the gaps between Default and Player and of the indices after Scenery. Both kinds
    // read as the empty name.
    for (int unused : {1, 2, 3, 4, 5, 6, 7, 16, 30, 31}) EXPECT_EQ(LayerTable::LayerToName(unused), "") << unused;
    // Gaps are not counted: the result is 9, although the highest named index is 15.
    EXPECT_EQ(LayerTable::NamedLayerCount(), static_cast<int>(kShipped.size()));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(LayerTableTest, ShippedMatrixLetsThePlayerTouchTheTrackOnly) {
    const int player = Shipped("Player");
    const std::vector<const char*> solid = {"Default", "Ground", "WayGround", "Obstacle", "Crouchable"};
    const std::vector<const char*> triggers = {"Coin", "PickUp"};
    // Solid layers 0, 9, 10, 11 and 12 give 0x1E01; trigger layers 13 and 14 give 0x6000. No bit
    // is in both masks, so a layer either blocks the player or is overlapped by it.
    std::uint32_t solidBits = 0, triggerBits = 0;
    for (const char* n : solid) solidBits |= 1u << Shipped(n);
    for (const char* n : triggers) triggerBits |= 1u << Shipped(n);
    EXPECT_EQ(LayerTable::CollisionMask(player).value, solidBits);
    EXPECT_EQ(LayerTable::OverlapMask(player).value, triggerBits);

    // Every other pair, in both orders, touches nowhere: Scenery above all.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            const bool playerPair = a == player || b == player;
            // The partner of the player in this pair. For the pair (8, 8) it is the player itself,
            // whose bit is in neither mask, so the player must not touch its own layer.
            const int other = a == player ? b : a;
            // The shift binds tighter than the bitwise and, so this tests the single bit of the
            // partner layer.
            const bool collides = playerPair && (solidBits >> other & 1u);
            const bool overlaps = playerPair && (triggerBits >> other & 1u);
            EXPECT_EQ(LayerTable::Collides(a, b), collides) << a << " " << b;
            EXPECT_EQ(LayerTable::Overlaps(a, b), overlaps) << a << " " << b;
        }
    // Indices outside 0 to 31 answer false or an empty mask, whichever side of the pair they are
    // on.
    for (int bad : {-1, 32, 1000}) {
        EXPECT_FALSE(LayerTable::Collides(player, bad));
        EXPECT_FALSE(LayerTable::Overlaps(bad, player));
        EXPECT_EQ(LayerTable::CollisionMask(bad).value, 0u);
    }
}

TEST_F(LayerTableTest, UnknownNamesAndIndicesReadAsNone) {
    // Names match exactly: case and a trailing space count, and the empty string does not find a
    // gap.
    for (const char* name : {"", "player", "Lava", "Player "}) EXPECT_EQ(LayerTable::NameToLayer(name), -1) << name;
    for (int index : {-1, 1, 7, 16, 30, 31, 32, 1000}) EXPECT_EQ(LayerTable::LayerToName(index), "") << index;
}

TEST_F(LayerTableTest, EmptyNamesLeaveGapsAndPairsAreSymmetric) {
    // Empty entries use up an index, so A is 0, B is 3 and C is 5. Each pair is written from one
    // side only, and B also lists itself.
    ASSERT_TRUE(LayerTable::LoadText(R"({"layers": ["A", "", "", "B", "", "C"],
                                         "collisions": {"B": ["A", "B"]},
                                         "overlaps": {"C": ["A"]}})",
                                     "test-layers"));
    EXPECT_EQ(LayerTable::NameToLayer("B"), 3);
    EXPECT_EQ(LayerTable::NameToLayer("C"), 5);
    EXPECT_EQ(LayerTable::NameToLayer(""), -1);
    EXPECT_EQ(LayerTable::LayerToName(1), "");
    EXPECT_EQ(LayerTable::NamedLayerCount(), 3);
    EXPECT_TRUE(LayerTable::Collides(0, 3));
    EXPECT_TRUE(LayerTable::Collides(3, 0));
    EXPECT_TRUE(LayerTable::Collides(3, 3));
    // A layer does not collide with itself unless the table says so, as B does and A does not.
    EXPECT_FALSE(LayerTable::Collides(0, 0));
    EXPECT_FALSE(LayerTable::Collides(0, 5));
    EXPECT_TRUE(LayerTable::Overlaps(0, 5));
    EXPECT_TRUE(LayerTable::Overlaps(5, 0));
    // The two sets do not leak into each other: A and B collide without overlapping, A and C
    // overlap without colliding.
    EXPECT_FALSE(LayerTable::Overlaps(0, 3));
    // Bits 0 and 3, value 9: the mask of B holds A and B itself.
    EXPECT_EQ(LayerTable::CollisionMask(3).value, (1u << 0) | (1u << 3));
    EXPECT_EQ(log.Entries().size(), 0u);

    // Names set in code come with no touching pairs.
    ASSERT_TRUE(LayerTable::SetNames({"A", "", "", "B"}));
    EXPECT_FALSE(LayerTable::Collides(0, 3));
    EXPECT_EQ(LayerTable::NameToLayer("B"), 3);
}

TEST_F(LayerTableTest, BadTablesAreErrorsNamingTheSourceAndKeepTheOldTable) {
    // Builds a list of the 32 names L0 to L31, one more than the table accepts. The comma goes
    // before each name except the first.
    std::string tooMany = R"({"layers": [)";
    for (int i = 0; i < 32; ++i) tooMany += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    tooMany += "]}";
    struct Row {
        std::string text;
        const char* error;
    };
    // Each text breaks one rule and is paired with the full message expected for it. The last row
    // uses Keep, which exists in the table already in force but not in the new text, so names must
    // be resolved against the text being loaded.
    const std::vector<Row> rows = {
        {R"({"layers": ["A", "B", "A"]})", "test-layers: duplicate layer name \"A\""},
        {tooMany, "test-layers: lists more than 31 layers"},
        {R"({"layers": ["A", 2]})", "test-layers: member layers must be a list of names"},
        {R"({"layers": "A"})", "test-layers: member layers must be a list of names"},
        {R"({"names": ["A"]})", "test-layers: member layers must be a list of names"},
        {R"(["A", "B"])", "test-layers: the text is not a JSON object"},
        {R"({"layers": [)", "test-layers: the text is not valid JSON"},
        {R"({"layers": ["A"], "collisions": ["A"]})",
         "test-layers: member collisions must map layer names to lists of layer names"},
        {R"({"layers": ["A", ""], "collisions": {"": ["A"]}})",
         "test-layers: member collisions names an unknown layer \"\""},
        {R"({"layers": ["A"], "collisions": {"Lava": ["A"]}})",
         "test-layers: member collisions names an unknown layer \"Lava\""},
        {R"({"layers": ["A"], "collisions": {"A": "A"}})",
         "test-layers: member collisions.A must be a list of layer names"},
        {R"({"layers": ["A"], "collisions": {"A": [0]}})",
         "test-layers: member collisions.A must be a list of layer names"},
        {R"({"layers": ["A"], "collisions": {"A": ["Lava"]}})",
         "test-layers: member collisions.A names an unknown layer \"Lava\""},
        {R"({"layers": ["A"], "overlaps": {"A": ["A", "Keep"]}})",
         "test-layers: member overlaps.A names an unknown layer \"Keep\""},
    };
    // The table that has to survive each failed load below: Keep is 0, These is 1, and they
    // collide.
    ASSERT_TRUE(LayerTable::LoadText(R"({"layers": ["Keep", "These"], "collisions": {"Keep": ["These"]}})", "setup"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Cleared for each row, so the counts below see the messages of one load.
        log.Clear();
        EXPECT_FALSE(LayerTable::LoadText(row.text, "test-layers"));
        // Exactly one error for each bad text, with no follow-up errors.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(row.error), 1);
        EXPECT_EQ(LayerTable::NameToLayer("These"), 1);
        EXPECT_EQ(LayerTable::NamedLayerCount(), 2);
        // The pair was written from Keep to These and is asked the other way round, so the old
        // matrix must survive along with the names.
        EXPECT_TRUE(LayerTable::Collides(1, 0));
    }
}

TEST_F(LayerTableTest, AFileWithAnUnknownPairNameIsAnErrorNamingTheFile) {
    const std::string path = ::testing::TempDir() + "/LayersWithUnknownPair.json";
    {
        // The inner scope closes the stream, which flushes the text to disk before LoadFile reads
        // it.
        std::ofstream out(path);
        out << R"({"layers": ["Default", "Player"], "overlaps": {"Player": ["Coin"]}})";
    }
    EXPECT_FALSE(LayerTable::LoadFile(path));
    EXPECT_EQ(log.Count(path + ": member overlaps.Player names an unknown layer \"Coin\""), 1);
    std::remove(path.c_str());
}

TEST_F(LayerTableTest, ThirtyOneNamesFillEveryIndexButTheLast) {
    std::vector<std::string> names;
    // L0 to L30 take indices 0 to 30; index 31 stays a valid index without a name.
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
    // A load replaces the whole table instead of merging into it, so the shipped Player is gone.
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
    // 8 and 9 are Player and Ground, which collide in the shipped table. The same pair is asked
    // again after the reset.
    EXPECT_FALSE(LayerTable::Collides(8, 9));
    Application::ResetForTests();
    EXPECT_EQ(LayerTable::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerTable::NameToLayer("Only"), -1);
    EXPECT_TRUE(LayerTable::Collides(8, 9));
}

TEST_F(LayerTableTest, AMissingDefaultFileIsReportedOnce) {
    // Puts the real root back even when a check fails.
    struct RootGuard {
        // Read when the guard is constructed, so the guard has to stand before the SetRoot call
        // below.
        std::string root = AssetPaths::Root();
        ~RootGuard() { AssetPaths::SetRoot(root); }
    } guard;
    AssetPaths::SetRoot(std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/no-assets-here");
    // Drops the table already held, so the next lookup has to load again, now from the folder
    // without assets.
    LayerTable::ResetForTests();
    EXPECT_EQ(LayerTable::NameToLayer("Player"), -1);
    EXPECT_EQ(LayerTable::NameToLayer("Default"), -1);
    EXPECT_EQ(LayerTable::LayerToName(0), "");
    EXPECT_FALSE(LayerTable::Collides(8, 9));
    // The four lookups above leave one error between them: the failed load is remembered and not
    // tried again at each call.
    EXPECT_EQ(log.Count(LayerTable::DefaultPath() + ": cannot read the file"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
