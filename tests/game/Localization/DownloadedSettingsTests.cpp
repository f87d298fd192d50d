/*
 * Checks how downloaded settings texts replace, or fail to replace, the settings shipped with the
 * game. The fixture loads both shipped assets and keeps their pointers, so a test can tell by
 * address whether the current instance was swapped. Apply covers the whole path with its log line,
 * while LoadDownloaded is called directly to see the failure text, with an empty optional meaning
 * that the text was accepted.
 */
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "GlobalData.h"
#include "Services/Startup/DownloadedSettings.h"
#include "engine/io/TextFile.h"

using namespace TulverminkRemaster;
using Engine::LogLevel;
using TulverminkRemaster::Gameplay::Character::CharacterSettings;
using TulverminkRemaster::Services::DownloadedSettings;

namespace {

std::string Fixture(const std::string& name) {
    // The folder comes from a build definition, so the result does not depend on the working
    // directory. A missing file throws, which keeps it from being mistaken for a refused download.
    auto text = Engine::TextFile::Read(std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/remote-settings/" + name);
    if (!text) throw std::runtime_error("missing fixture " + name);
    return *text;
}

class DownloadedSettingsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GlobalData::LoadAndInitialize());
        ASSERT_TRUE(CharacterSettings::LoadAndInitialize());
        shippedGlobal = GlobalData::Instance();
        shippedCharacter = CharacterSettings::Instance();
        // Loading may log, and the tests count whole logs, so they start from an empty one.
        log.Clear();
    }
    const GlobalData* shippedGlobal = nullptr;
    const CharacterSettings* shippedCharacter = nullptr;
};

TEST_F(DownloadedSettingsTest, AValidDownloadReplacesTheShippedGlobalData) {
    EXPECT_TRUE(DownloadedSettings::Apply<GlobalData>(Fixture("GlobalData.valid.json"), "RemoteSettings_GlobalData"));
    EXPECT_NE(GlobalData::Instance(), shippedGlobal);
    EXPECT_EQ(GlobalData::Instance()->ContinueAmount(), 150);
    EXPECT_EQ(shippedGlobal->ContinueAmount(), 100);  // the shipped asset stays valid for its holders
    EXPECT_EQ(log.Count("GlobalData loaded from downloadable content"), 1);
    // Together with the line above, this proves that the success message is the sole entry.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(DownloadedSettingsTest, BrokenOrHostileDownloadsAreRefusedWithOneLineNamingTheMember) {
    struct Row {
        std::string fixture;
        bool character;
        std::string member;
    };
    // Each member text is the part of the log line that names the broken rule. The last row's
    // fixture is a marker and no file name; it is turned into a lone opening brace below.
    const std::vector<Row> rows = {
        {"GlobalData.taskCount11.json", false, "_taskCount must be between 0 and 10"},
        {"GlobalData.moneyRotationZero.json", false, "_moneyRotationDuration must be above 0"},
        {"GlobalData.missingMember.json", false, "_continuePanelTimer is missing"},
        {"CharacterSettings.thresholdZero.json", true, "_powerUpCollectThreshold must be at least 1"},
        {"not json", false, "the text is not valid JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        log.Clear();
        const std::string text = row.fixture == "not json" ? "{" : Fixture(row.fixture);
        const bool applied = row.character ? DownloadedSettings::Apply<CharacterSettings>(text, "download")
                                           : DownloadedSettings::Apply<GlobalData>(text, "download");
        EXPECT_FALSE(applied);
        // Both instances are compared whichever type was tried, so a refusal may not disturb the
        // other settings either.
        EXPECT_EQ(GlobalData::Instance(), shippedGlobal);
        EXPECT_EQ(CharacterSettings::Instance(), shippedCharacter);
        ASSERT_EQ(log.Entries().size(), 1u);
        const auto& line = log.Entries()[0];
        // A refusal is logged at the ordinary level, since the game goes on with the shipped
        // values.
        EXPECT_EQ(line.level, LogLevel::Log);
        const std::string type = row.character ? "CharacterSettings" : "GlobalData";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the reason follows after the colon.
        EXPECT_EQ(line.text.rfind(type + " could not be loaded from downloadable content: ", 0), 0u) << line.text;
        EXPECT_NE(line.text.find(row.member), std::string::npos) << line.text;
    }
}

TEST_F(DownloadedSettingsTest, TheShippedFilesKeepTheDownloadRules) {
    EXPECT_EQ(shippedGlobal->Validate(), std::nullopt);
    EXPECT_EQ(shippedCharacter->Validate(), std::nullopt);
    // The strict read of the shipped texts, as a download of them would be read.
    auto global = Engine::TextFile::Read(GlobalData::AssetPath());
    // Read from the file again, because the loaded object no longer shows whether the text itself
    // had each member the strict read asks for.
    auto character = Engine::TextFile::Read(CharacterSettings::AssetPath());
    ASSERT_TRUE(global && character);
    EXPECT_EQ(GlobalData::LoadDownloaded(*global, "shipped"), std::nullopt);
    EXPECT_EQ(CharacterSettings::LoadDownloaded(*character, "shipped"), std::nullopt);
}

TEST_F(DownloadedSettingsTest, CharacterRulesCatchTheValuesThatWouldStallARun) {
    struct Row {
        const char* member;
        double value;
        const char* rule;
    };
    // Each value breaks one rule while the other members stay as shipped, so most rules here
    // compare it with a shipped neighbour: 6 is too long for the shipped _flyPowerUpDuration, and
    // 9 is above the shipped _maxSequentialCoinAmount. Changing those shipped values can make a
    // row pass validation and fail this test.
    const std::vector<Row> rows = {
        {"_toFlySurfaceDuration", 6, "_toFlySurfaceDuration must be below _flyPowerUpDuration"},
        {"_characterStuckCheckThreshold", 20, "_characterStuckCheckThreshold must be below _moveSpeed times"},
        {"_slipGuardDuration", 3, "_slipGuardDuration must be below _slipDamageDuration"},
        {"_minSequentialCoinAmount", 9, "_minSequentialCoinAmount must not be above _maxSequentialCoinAmount"},
        {"_vikingMagnetRadius", -1, "_vikingMagnetRadius must be at least 0"},
    };
    auto shipped = Engine::TextFile::Read(CharacterSettings::AssetPath());
    ASSERT_TRUE(shipped);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        // Parsed afresh for each row, so the bad value of one row does not reach the next.
        auto json = nlohmann::ordered_json::parse(*shipped);
        // The value is a double, so 9 is written out as 9.0, and a whole-number member must still
        // get as far as its range rule.
        json[row.member] = row.value;
        auto failure = CharacterSettings::LoadDownloaded(json.dump(), "download");
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->find(row.rule), std::string::npos) << *failure;
    }
}

}  // namespace
