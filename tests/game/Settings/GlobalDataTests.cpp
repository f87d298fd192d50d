/*
 * Checks the two global settings assets: the defaults, the shipped values, and how the loader
 * treats members that are missing, mistyped or unknown. Tests on fixture files call
 * SettingsLoader::LoadFile and look at the returned asset and errors. Tests on the shipped files
 * call LoadAndInitialize, and the test of the values then reads them through Instance(). The
 * messages are checked through the fixture's log.
 */
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "engine/io/TextFile.h"

using namespace TulverminkRemaster;
using Engine::LogLevel;
using TestSupport::EngineTest;

namespace {

// The directory comes from a build definition. The returned path also starts the expected messages
// below, so it must be the same string that was handed to LoadFile.
std::string Fixture(const char* name) { return std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/settings/" + name; }

using GlobalDataTest = EngineTest;

// The file holds an empty object, so the values seen here come from the constructor alone. A
// changed default has to be changed in this table as well.
TEST_F(GlobalDataTest, AnEmptyObjectKeepsTheConstructorDefaults) {
    auto result = Engine::SettingsLoader::LoadFile<GlobalData>(Fixture("GlobalDataEmpty.json"));
    ASSERT_TRUE(result.asset);
    const GlobalData& d = *result.asset;

    // The name is there for the failure message only, since a bare pair of floats would not tell
    // which member is wrong.
    struct FloatRow {
        const char* name;
        float value;
        float expected;
    };
    const std::vector<FloatRow> floats = {
        {"ChanceOfPowerUp", d.ChanceOfPowerUp(), 0},
        {"ChanceOfGem", d.ChanceOfGem(), 0},
        {"AdShowInterval", d.AdShowInterval(), 60},
        {"SwipeThreshold", d.SwipeThreshold(), 20},
        {"DoubleTapTimeThreshold", d.DoubleTapTimeThreshold(), 0.3f},
        {"DoubleTapScreenThreshold", d.DoubleTapScreenThreshold(), 0.3f},
        {"MoneyLineerEvenSpace", d.MoneyLineerEvenSpace(), 0},
        {"MoneyPolynomialEvenSpace", d.MoneyPolynomialEvenSpace(), 0},
        {"MoneyRotationDuration", d.MoneyRotationDuration(), 0},
        {"MoneyRotationDelay", d.MoneyRotationDelay(), 0},
        {"ContinuePanelTimer", d.ContinuePanelTimer(), 3},
        {"GameSpeedMin", d.GameSpeedMin(), 1},
        {"GameSpeedMax", d.GameSpeedMax(), 2},
        {"GameSpeedTransitionDuration", d.GameSpeedTransitionDuration(), 100},
        {"ScoreMultiplierMin", d.ScoreMultiplierMin(), 1},
        {"ScoreMultiplierMax", d.ScoreMultiplierMax(), 4},
        {"ScoreMultiplierTransitionDuration", d.ScoreMultiplierTransitionDuration(), 120},
        {"ScoreMultiplier", d.ScoreMultiplier(), 1},
    };
    // The comparison is exact, without the tolerance of EXPECT_FLOAT_EQ: a default must be the
    // very float that the literal gives, as with 0.3f.
    for (const FloatRow& row : floats) EXPECT_EQ(row.value, row.expected) << row.name;

    EXPECT_EQ(d.ContinueWithMoney(), BuyType::Coin);
    EXPECT_EQ(d.ContinueAmount(), 0);
    EXPECT_EQ(d.MaxContinueCount(), 5);
    EXPECT_EQ(d.PauseSecondsForDeadPanel(), 600);
    EXPECT_EQ(d.TaskCount(), 0);
    // Taking these addresses compiles only because the accessors return references. One that
    // returned by value would break this list.
    for (const std::string* s : {&d.ObstacleLayerName(), &d.GroundLayerName(), &d.WayGroundLayerName(),
                                 &d.CrouchableLayerName(), &d.PlayerLayerName()})
        EXPECT_EQ(*s, "");
    for (Engine::LayerMask m : {d.ObstacleLayer(), d.GroundLayer(), d.WayGroundLayer(), d.CrouchableLayer(), d.PlayerLayer()})
        EXPECT_EQ(m.value, 0u);
    EXPECT_EQ(d.CharacterStartPosition(), Engine::Vector3(0, 0, 0));
    // Members that are left out give neither a warning nor an error, so a file may state just the
    // values it wants to change.
    EXPECT_EQ(log.Entries().size(), 0u);
}

// A renamed member in the code or the file fails here at once.
TEST_F(GlobalDataTest, ShippedFilesHoldEveryDeclaredMemberAndNothingElse) {
    // The load step is a stored function, because the two assets have different types and could
    // not share a table otherwise. It runs only inside the loop, after the log was cleared.
    struct Row {
        std::string path;
        std::vector<std::string> declared;
        std::function<bool()> load;
    };
    const std::vector<Row> rows = {
        {GlobalData::AssetPath(), Engine::SettingsLoader::DeclaredMembers<GlobalData>(),
         [] { return static_cast<bool>(GlobalData::LoadAndInitialize()); }},
        {GlobalStaticData::AssetPath(), Engine::SettingsLoader::DeclaredMembers<GlobalStaticData>(),
         [] { return static_cast<bool>(GlobalStaticData::LoadAndInitialize()); }},
    };
    // These counts pin the declared lists themselves. Adding or removing a member means changing
    // the number here, the shipped file and, for GlobalData, the defaults test above.
    EXPECT_EQ(rows[0].declared.size(), 34u);
    EXPECT_EQ(rows[1].declared.size(), 3u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        auto text = Engine::TextFile::Read(row.path);
        ASSERT_TRUE(text);
        // ordered_json keeps the members as they stand in the file. The plain json type sorts its
        // keys, and the comparison of order below would then fail or prove nothing.
        const auto json = nlohmann::ordered_json::parse(*text);
        std::vector<std::string> stored;
        for (const auto& [key, value] : json.items()) stored.push_back(key);
        // Same members in the same order as declared.
        EXPECT_EQ(stored, row.declared);
        // Clearing first ties the check to this load: a shipped file must load without a single
        // message.
        log.Clear();
        EXPECT_TRUE(row.load());
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

// Several expected values differ from the defaults, such as ContinueAmount 100 against 0 and
// DoubleTapScreenThreshold 60 against 0.3. This shows that they come from the file and not from
// the constructor.
TEST_F(GlobalDataTest, ShippedGlobalDataHoldsTheAuthoredValues) {
    ASSERT_TRUE(GlobalData::LoadAndInitialize());
    const GlobalData& d = *GlobalData::Instance();
    EXPECT_FLOAT_EQ(d.ChanceOfPowerUp(), 0.35f);
    EXPECT_FLOAT_EQ(d.ChanceOfGem(), 0.2f);
    EXPECT_EQ(d.ContinueWithMoney(), BuyType::Coin);
    EXPECT_EQ(d.ContinueAmount(), 100);
    EXPECT_EQ(d.MaxContinueCount(), 5);
    EXPECT_EQ(d.PauseSecondsForDeadPanel(), 600);
    EXPECT_FLOAT_EQ(d.AdShowInterval(), 60);
    EXPECT_FLOAT_EQ(d.SwipeThreshold(), 20);
    EXPECT_FLOAT_EQ(d.DoubleTapTimeThreshold(), 0.3f);
    EXPECT_FLOAT_EQ(d.DoubleTapScreenThreshold(), 60);
    EXPECT_EQ(d.TaskCount(), 3);
    EXPECT_EQ(d.ObstacleLayerName(), "Obstacle");
    EXPECT_EQ(d.GroundLayerName(), "Ground");
    EXPECT_EQ(d.WayGroundLayerName(), "WayGround");
    EXPECT_EQ(d.CrouchableLayerName(), "Crouchable");
    EXPECT_EQ(d.PlayerLayerName(), "Player");
    // Layer indices from assets/physics/Layers.json.
    EXPECT_EQ(d.ObstacleLayer().value, 1u << 11);
    // A mask holds a single bit at the layer's index, not the index itself: Ground at index 9
    // gives 1u << 9, which is 512.
    EXPECT_EQ(d.GroundLayer().value, 1u << 9);
    EXPECT_EQ(d.WayGroundLayer().value, 1u << 10);
    EXPECT_EQ(d.CrouchableLayer().value, 1u << 12);
    EXPECT_EQ(d.PlayerLayer().value, 1u << 8);
    EXPECT_FLOAT_EQ(d.MoneyLineerEvenSpace(), 1.5f);
    EXPECT_FLOAT_EQ(d.MoneyPolynomialEvenSpace(), 1.0f);
    EXPECT_FLOAT_EQ(d.MoneyRotationDuration(), 1.0f);
    EXPECT_FLOAT_EQ(d.MoneyRotationDelay(), 0.1f);
    EXPECT_FLOAT_EQ(d.ContinuePanelTimer(), 3);
    EXPECT_FLOAT_EQ(d.GameSpeedMin(), 1);
    EXPECT_FLOAT_EQ(d.GameSpeedMax(), 2);
    EXPECT_FLOAT_EQ(d.GameSpeedTransitionDuration(), 100);
    EXPECT_FLOAT_EQ(d.ScoreMultiplierMin(), 1);
    EXPECT_FLOAT_EQ(d.ScoreMultiplierMax(), 4);
    EXPECT_FLOAT_EQ(d.ScoreMultiplierTransitionDuration(), 120);
    EXPECT_FLOAT_EQ(d.ScoreMultiplier(), 1);
    EXPECT_EQ(d.CharacterStartPosition(), Engine::Vector3(0, 0, 0));

    // GlobalStaticData has its own file and its own instance, so loading GlobalData does not fill
    // it.
    ASSERT_TRUE(GlobalStaticData::LoadAndInitialize());
    EXPECT_FLOAT_EQ(GlobalStaticData::Instance()->GridSpacing(), 5);
    EXPECT_EQ(GlobalStaticData::Instance()->SnapAmount(), 10);
    EXPECT_FLOAT_EQ(GlobalStaticData::Instance()->LaneWidth(), 2.5f);
}

// One member of the wrong type gives no asset at all, not an asset with a default in that place.
// The caller gets the message in the result, and the same failure is logged once.
TEST_F(GlobalDataTest, AWrongTypedMemberFailsTheLoadNamingFileAndMember) {
    auto result = Engine::SettingsLoader::LoadFile<GlobalData>(Fixture("GlobalDataWrongType.json"));
    EXPECT_FALSE(result.asset);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], Fixture("GlobalDataWrongType.json") + ": member _maxContinueCount must be a whole number");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GlobalDataTest, AnUnknownMemberWarnsAndTheRestLoads) {
    auto result = Engine::SettingsLoader::LoadFile<GlobalData>(Fixture("GlobalDataUnknownMember.json"));
    ASSERT_TRUE(result.asset);
    // The constructor's value is 0, so 0.5 can only have come from the file. The unknown member
    // beside it did not stop the load.
    EXPECT_FLOAT_EQ(result.asset->ChanceOfPowerUp(), 0.5f);
    EXPECT_EQ(log.Count(Fixture("GlobalDataUnknownMember.json") + ": unknown member _chanceOfPowerup is ignored"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
