/*
 * Checks the grid and lane arithmetic of GlobalStaticData. Each case writes a short JSON text
 * holding only the member under test, loads it through Load and compares the computed index or
 * position. The log tells whether the spacing had to be replaced.
 */
#include <climits>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GlobalStaticData.h"

using namespace TulverminkRemaster;
using Engine::LogLevel;
using TestSupport::EngineTest;

namespace {

// Throws where a test would assert, because GoogleTest's fatal assertions only work in functions
// that return void.
const GlobalStaticData& Load(const std::string& json) {
    GlobalStaticData* data = Engine::SettingsLoader::LoadText<GlobalStaticData>(json, "grid").asset;
    if (!data) throw std::runtime_error("fixture did not load: " + json);
    return *data;
}

using GlobalStaticDataTest = EngineTest;

// The fraction of z / spacing is dropped: 12.5 / 5 = 2.5 gives 2, and -4.9 / 5 gives 0, not -1. A
// quotient beyond int is clamped: 1e12 / 0.5 gives INT_MAX.
TEST_F(GlobalStaticDataTest, GridIndexTruncatesTowardZero) {
    struct Row {
        float spacing;
        float z;
        int index;
    };
    const std::vector<Row> rows = {
        {5, 0, 0},        {5, 4.999f, 0},  {5, 5, 1},          {5, -4.9f, 0},
        {5, -5, -1},      {5, -5.1f, -1},  {5, 12.5f, 2},      {5, -12.5f, -2},
        {2.5f, 5, 2},     {2.5f, -2.6f, -1}, {0.5f, 1e12f, INT_MAX}, {0.5f, -1e12f, INT_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "spacing " << row.spacing << " z " << row.z);
        const auto& data = Load("{\"_gridSpacing\": " + std::to_string(row.spacing) + "}");
        EXPECT_EQ(data.GetGridIndex(row.z), row.index);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// With 5 in use, -7 / 5 = -1.4 gives -1 and 24.9 / 5 = 4.98 gives 4. Three lookups on one object
// add up to a single warning.
TEST_F(GlobalStaticDataTest, ANonPositiveSpacingFallsBackToFiveAndWarnsOnce) {
    for (const char* spacing : {"0", "-2"}) {
        SCOPED_TRACE(spacing);
        log.Clear();
        const auto& data = Load(std::string("{\"_gridSpacing\": ") + spacing + "}");
        EXPECT_EQ(data.GetGridIndex(5), 1);
        EXPECT_EQ(data.GetGridIndex(-7), -1);
        EXPECT_EQ(data.GetGridIndex(24.9f), 4);
        EXPECT_EQ(log.Count("GlobalStaticData: _gridSpacing must be greater than 0; using 5"), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

// Lane 0 lies at x 0 and negative lanes on the negative side: lane 2 at width 2.5 gives 5.
TEST_F(GlobalStaticDataTest, LanePositionsAreMultiplesOfTheWidth) {
    struct Row {
        float width;
        int lane;
        float x;
    };
    const std::vector<Row> rows = {{2.5f, 0, 0}, {2.5f, 1, 2.5f}, {2.5f, 2, 5}, {2.5f, -1, -2.5f}, {3, 2, 6}, {0, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "width " << row.width << " lane " << row.lane);
        const auto& data = Load("{\"_laneWidth\": " + std::to_string(row.width) + "}");
        EXPECT_FLOAT_EQ(data.GetLanePosByIndex(row.lane), row.x);
    }
}

}  // namespace
