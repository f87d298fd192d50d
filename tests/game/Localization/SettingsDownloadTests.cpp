/*
 * Publishes settings packs to a scripted transport and downloads them through the same start-up
 * call the game uses. The fixture loads the shipped settings first. Publish then announces a pack
 * under a label and queues its bytes, and Download steps frames until the operation ends. The
 * tests compare the settings singletons and the log before and after. They show that a valid pack
 * replaces the values and a refused one leaves the same instance in place.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "GlobalData.h"
#include "Services/Startup/SettingsDownload.h"
#include "StorageTempFolder.h"
#include "engine/content/ContentLabels.h"
#include "engine/content/ContentPacks.h"
#include "engine/content/Sha256.h"
#include "engine/io/TextFile.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"

using namespace TulverminkRemaster;
using Engine::LogLevel;
using TulverminkRemaster::Gameplay::Character::CharacterSettings;
using TulverminkRemaster::Services::SettingsDownload;

namespace {

constexpr const char* kBase = "https://settings.test/packs/";

// Throws because a gtest ASSERT needs a function that returns void; the exception fails the
// running test and names the fixture.
std::string Fixture(const std::string& name) {
    auto text = Engine::TextFile::Read(std::string(TULVERMINK_TEST_FIXTURES_DIR) + "/remote-settings/" + name);
    if (!text) throw std::runtime_error("missing fixture " + name);
    return *text;
}

// Start-up's settings downloads through the content system: a pack published under the label
// and served by the scripted transport into a temp cache.
class SettingsDownloadTest : public TestSupport::EngineTest {
protected:
    // The shipped settings have to be loaded before a test starts, as they are the values a
    // download replaces or leaves alone. The log is cleared last so that lines written while
    // loading do not enter the tests' exact counts.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(GlobalData::LoadAndInitialize());
        ASSERT_TRUE(CharacterSettings::LoadAndInitialize());
        auto t = std::make_unique<Engine::ScriptedTransport>();
        // The raw pointer is taken before the move, since the client owns the transport from the
        // next line on and Publish still needs to add streams to it.
        transport = t.get();
        Engine::HttpClient::SetTransport(std::move(t));
        Engine::ContentPacks::SetWorkerInline(true);
        // The cache sits in the fixture's temp folder. gtest builds a new fixture object for each
        // test, so one test's cached pack is not found by the next.
        ASSERT_TRUE(Engine::ContentPacks::Configure({kBase, temp.Path() / "content-cache"}));
        log.Clear();
    }

    // Publishes `data` (an asset's JSON) as the only asset of a pack under `label`.
    void Publish(const std::string& label, const char* type, const std::string& data) {
        nlohmann::ordered_json pack;
        pack["format"] = 1;
        pack["label"] = label;
        pack["assets"] = nlohmann::ordered_json::array(
            {{{"key", type}, {"type", type}, {"data", nlohmann::ordered_json::parse(data)}}});
        // Dumped once and reused: the size and hash announced below are computed from the very
        // string that the transport serves.
        const std::string text = pack.dump();
        // For the label RemoteSettings_GlobalData this gives RemoteSettings_GlobalData.pack.json,
        // and the stream's address is that name appended directly to kBase, which therefore has to
        // end in a slash.
        const std::string file = label + ".pack.json";
        ASSERT_TRUE(Engine::ContentLabels::AddRemotePack(
            {file, label, static_cast<std::int64_t>(text.size()), Engine::Sha256::Hex(text)}));
        transport->AddStream(kBase + file, text, 4096, Engine::ScriptedTransport::StreamEnd::Success);
    }

    template <class T>
    void Download(const char* label) {
        Engine::ContentHandle op = SettingsDownload::Start<T>(label, nullptr);
        // The limit of 120 steps turns an operation that does not finish into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 120 && !op->IsDone(); ++i) Step();
        ASSERT_TRUE(op->IsDone());
        Step();  // the handler runs in the pump that completes the operation
    }

    TestSupport::StorageTempFolder temp;
    Engine::ScriptedTransport* transport = nullptr;
};

TEST_F(SettingsDownloadTest, APublishedGlobalDataReplacesTheShippedOneForLaterReaders) {
    // Pins the shipped value at 100, so the 150 read later can only have come from the fixture.
    ASSERT_EQ(GlobalData::Instance()->ContinueAmount(), 100);
    Publish(SettingsDownload::GlobalDataLabel, "GlobalData", Fixture("GlobalData.valid.json"));
    Download<GlobalData>(SettingsDownload::GlobalDataLabel);
    EXPECT_EQ(GlobalData::Instance()->ContinueAmount(), 150);
    EXPECT_EQ(log.Count("GlobalData loaded from downloadable content"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// A hostile or broken download, or none at all, leaves the shipped values with one plain line.
TEST_F(SettingsDownloadTest, ARefusedOrMissingDownloadKeepsTheShippedSettingsWithOneLine) {
    struct Case {
        const char* fixture;  // null: nothing published under the label
        const char* reasonPart;
    };
    // Two values out of range, one absent member and one label with no pack; the second field is
    // the part of the logged reason that tells the cases apart.
    for (const Case& c : {Case{"GlobalData.taskCount11.json", "_taskCount"},
                          Case{"GlobalData.moneyRotationZero.json", "_moneyRotationDuration"},
                          Case{"GlobalData.missingMember.json", "_continuePanelTimer is missing"},
                          Case{nullptr, "Unknown content label: RemoteSettings_GlobalData"}}) {
        SCOPED_TRACE(c.fixture ? c.fixture : "unpublished");
        log.Clear();
        // The address is kept, not a copy, so the check after the download shows that the instance
        // was not swapped even for one with equal values.
        const GlobalData* shipped = GlobalData::Instance();
        if (c.fixture) Publish(SettingsDownload::GlobalDataLabel, "GlobalData", Fixture(c.fixture));
        Download<GlobalData>(SettingsDownload::GlobalDataLabel);
        EXPECT_EQ(GlobalData::Instance(), shipped);
        EXPECT_EQ(log.CountContaining("GlobalData could not be loaded from downloadable content"), 1);
        EXPECT_TRUE(log.Contains(c.reasonPart));
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        // Forgets the published label, so the next pass can publish it again and the last one,
        // with a null fixture, finds it unknown.
        Engine::ContentLabels::ResetForTests();
    }

    log.Clear();
    const CharacterSettings* shipped = CharacterSettings::Instance();
    Publish(SettingsDownload::CharacterSettingsLabel, "CharacterSettings", Fixture("CharacterSettings.thresholdZero.json"));
    Download<CharacterSettings>(SettingsDownload::CharacterSettingsLabel);
    EXPECT_EQ(CharacterSettings::Instance(), shipped);
    EXPECT_TRUE(log.Contains("_powerUpCollectThreshold"));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
