/*
 * Loads link and game-service settings, from the shipped assets or from inline JSON, and checks
 * the effect through the static state they feed: which addresses Browser::OpenUrl accepts and
 * which mode GameServiceSignIn::CurrentMode reports. That state outlives a single load, so the
 * tests load again and check what changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "Services/GameServiceSettings.h"
#include "Services/LinkSettings.h"
#include "engine/services/Browser.h"
#include "engine/services/GameServiceSignIn.h"

namespace AccountPanelsTests {
namespace {

using namespace TulverminkRemaster::Services;
using Engine::GameServiceSignIn;

class AccountSettingsTest : public TestSupport::EngineTest {};

TEST_F(AccountSettingsTest, TheShippedLinksAndModeLoadCleanly) {
    auto links = LinkSettings::LoadAndInitialize();
    ASSERT_TRUE(links.asset);
    EXPECT_TRUE(links.warnings.empty());
    for (const std::string& url : {links.asset->ContactUrl(), links.asset->KvkkUrl(), links.asset->PrivacyPolicyUrl()})
        EXPECT_TRUE(Engine::Browser::OpenUrl(url)) << url;
    ASSERT_TRUE(GameServiceSettings::LoadAndInitialize().asset);
    EXPECT_EQ(GameServiceSignIn::CurrentMode(), GameServiceSignIn::Mode::Local);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(AccountSettingsTest, AModeOtherThanTheTwoIsRefusedAsUnavailable) {
    struct Row {
        const char* text;
        GameServiceSignIn::Mode mode;
        int warnings;
    };
    // The value must match exactly: "Local" with a capital and an empty string are refused with
    // one warning each, while a missing key gives Unavailable silently.
    const std::vector<Row> rows = {
        {R"({"_mode":"local"})", GameServiceSignIn::Mode::Local, 0},
        {R"({"_mode":"unavailable"})", GameServiceSignIn::Mode::Unavailable, 0},
        {R"({"_mode":"Local"})", GameServiceSignIn::Mode::Unavailable, 1},
        {R"({"_mode":""})", GameServiceSignIn::Mode::Unavailable, 1},
        {R"({})", GameServiceSignIn::Mode::Unavailable, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Starting from Local means a row expecting Unavailable passes only if its load really
        // changed the mode.
        GameServiceSignIn::SetMode(GameServiceSignIn::Mode::Local);
        // The log keeps counting across rows, so the difference is taken.
        const int before = log.Count(Engine::LogLevel::Warning);
        ASSERT_TRUE(GameServiceSettings::LoadAndInitialize(row.text, "GameServiceSettings").asset);
        EXPECT_EQ(GameServiceSignIn::CurrentMode(), row.mode);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning) - before, row.warnings);
    }
}

TEST_F(AccountSettingsTest, AReplacedLinkAssetTakesThePlaceOfTheOldAddresses) {
    ASSERT_TRUE(LinkSettings::LoadAndInitialize(
        R"({"_contactUrl":"https://a.example/help","_kvkkUrl":"https://a.example/kvkk","_privacyPolicyUrl":""})", "one"));
    EXPECT_TRUE(log.Contains("LinkSettings._privacyPolicyUrl is refused"));
    ASSERT_TRUE(LinkSettings::LoadAndInitialize(
        R"({"_contactUrl":"https://b.example/help","_kvkkUrl":"https://b.example/kvkk","_privacyPolicyUrl":"https://b.example/p"})",
        "two"));
    // The second load replaces the accepted addresses instead of adding to them, so one from the
    // first asset no longer opens.
    EXPECT_FALSE(Engine::Browser::OpenUrl("https://a.example/help"));
    EXPECT_TRUE(Engine::Browser::OpenUrl("https://b.example/help"));
}

}  // namespace
}  // namespace AccountPanelsTests
