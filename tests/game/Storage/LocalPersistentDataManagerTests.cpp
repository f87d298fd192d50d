/*
 * Drives LocalPersistentDataManager, which puts typed getters and setters over the string, int and
 * float entries of a PreferenceStore, and checks both what it returns and what it leaves behind.
 * Tests look at the entries in the store, at the file once Flush has written it, at the log and at
 * the crash reports. Bad input is put straight into the store or the file, past the manager's own
 * setters. A later launch is played by a second manager, over the same store or over a new store
 * on the same folder. Instance() follows the manager that was initialized last, and the locale
 * event reaches that one.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "PersistantKeys.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/RecordText.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "engine/services/CrashReporter.h"
#include "engine/storage/PreferenceStore.h"
#include "StorageTempFolder.h"

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using Data::CurrentEvent;
using Data::PlayerData;
using Data::RecordText;
using Data::ScoreData;
using Engine::LogLevel;
using Engine::PreferenceStore;
using TestSupport::FileMode;
using TestSupport::ReadWholeFile;
using TestSupport::StorageTempFolder;

namespace {

namespace fs = std::filesystem;

// The text of a default PlayerData as it is stored, compared byte for byte, so member order and
// spacing count. Some defaults are not zero: character 1, map 9 and the purchased items 1 and 9.
const std::string kFreshRecord =
    R"({"token":"","version":0,"username":"","name":"","surname":"","coin":0,"gem":0,"selectedCharacter":1,)"
    R"("purchasedNonConsumableItems":[1,9],"authData":{"email":"","password":""},)"
    R"("eventScoreData":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},)"
    R"("allTimeScoreData":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},"selectedMap":9})";

class LocalPersistentDataManagerTest : public TestSupport::EngineTest {
protected:
    // Bad records in these tests carry a marker in place of a token. Messages may say what went
    // wrong but must not repeat the stored text, since it can hold a token or a password.
    void ExpectNothingQuoted(const std::string& secret) const {
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
    }

    // The order of these members matters. The store is built from the folder and the manager from
    // the store, and destruction runs backwards, so the manager goes first and the folder outlives
    // the store that uses it.
    StorageTempFolder temp;
    PreferenceStore store{temp.Path()};
    LocalPersistentDataManager manager{store};
};

// Builds a score with three fields set, so an equality check covers more than the score itself.
// The coins are half the score in integer division: a score of 7 gives 3.
ScoreData Score(int score, std::int64_t ticks) {
    ScoreData s;
    s.SetScore(score);
    s.SetDate(Engine::DateTime::FromTicks(ticks));
    s.SetCollectedCoin(score / 2);
    return s;
}

// These texts are the keys in stores that players already have. Changing one makes the old entry
// unreachable, and the value then reads as its default. InvalidScores is the one constant whose
// text differs from its name.
TEST(PersistantKeysTest, EveryKeyIsItsOwnNameButTheInvalidScoreList) {
    const std::vector<std::pair<std::string_view, const char*>> keys = {
        {PersistantKeys::LocalPlayer, "LocalPlayer"},
        {PersistantKeys::MusicActive, "MusicActive"},
        {PersistantKeys::SfxActive, "SfxActive"},
        {PersistantKeys::MusicVolume, "MusicVolume"},
        {PersistantKeys::SfxVolume, "SfxVolume"},
        {PersistantKeys::LocaleCode, "LocaleCode"},
        {PersistantKeys::Tasks, "Tasks"},
        {PersistantKeys::TutorialCompleted, "TutorialCompleted"},
        {PersistantKeys::CurrentEvent, "CurrentEvent"},
        {PersistantKeys::InvalidScores, "InvalidScoreData"},
        {PersistantKeys::LastSavedEventScoreData, "LastSavedEventScoreData"},
        {PersistantKeys::UserAge, "UserAge"},
        {PersistantKeys::UserBanned, "UserBanned"},
    };
    // The key is a string_view, so this compares characters, not pointers.
    for (const auto& [key, text] : keys) EXPECT_EQ(key, text);
}

TEST_F(LocalPersistentDataManagerTest, AFirstLaunchStoresTheNineFirstRunValuesAndNothingElse) {
    manager.Initialize("en");
    ASSERT_TRUE(store.Flush());
    // The whole file is compared, which also shows what a first launch leaves out: no player,
    // tasks, event or age. The entries stand in order of their keys, not in the order of writing.
    // The score list is JSON kept inside a string, hence the escaped quotes.
    EXPECT_EQ(ReadWholeFile(store.FilePath()),
              R"({"format":1,"entries":{"InvalidScoreData":{"string":"{\"invalidScores\":[]}"},)"
              R"("LastSavedEventScoreData":{"string":"0"},"LocaleCode":{"string":"en"},"MusicActive":{"int":1},)"
              R"("MusicVolume":{"float":1.0},"SfxActive":{"int":1},"SfxVolume":{"float":1.0},)"
              R"("TutorialCompleted":{"int":0},"UserBanned":{"int":0}}})");
    EXPECT_EQ(LocalPersistentDataManager::Instance(), &manager);
    EXPECT_TRUE(manager.IsMusicActive());
    EXPECT_TRUE(manager.IsSfxActive());
    EXPECT_EQ(manager.GetMusicVolume(), 1.0f);
    EXPECT_EQ(manager.GetSfxVolume(), 1.0f);
    EXPECT_EQ(manager.GetLocalCode(), "en");
    EXPECT_FALSE(manager.IsTutorialCompleted());
    EXPECT_TRUE(manager.GetInvalidScores().empty());
    // The stored "0" is a tick count, and tick 0 is the smallest date. Never saved and saved as
    // the smallest date therefore read the same.
    EXPECT_EQ(manager.GetLastSavedEventScoreData(), Engine::DateTime::MinValue());
    EXPECT_FALSE(manager.IsLocalPlayerDataExist());
    EXPECT_FALSE(manager.DoesTaskExist());
    EXPECT_FALSE(manager.GetCurrentEvent().has_value());
    // No age has been stored yet, and an unknown age counts as a child until SetAge says
    // otherwise.
    EXPECT_TRUE(manager.IsAChild());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// First-run values are written for absent keys only. Otherwise a later launch would undo the
// player's own choices.
TEST_F(LocalPersistentDataManagerTest, ALaterInitializeNeverChangesAPresentKey) {
    manager.Initialize("en");
    manager.SetMusicActive(false);
    manager.SaveSfxVolume(0.25f);
    manager.SetTutorialCompleted();
    manager.AddInvalidScoreData(Score(10, 5));
    // Present under another type still counts as present.
    store.SetString(PersistantKeys::MusicVolume, "loud");
    store.SetString(PersistantKeys::UserBanned, "yes");

    // A second manager over the same store plays the next launch. It is given "tr", yet the stored
    // "en" must win.
    LocalPersistentDataManager second(store);
    second.Initialize("tr");
    EXPECT_EQ(LocalPersistentDataManager::Instance(), &second);
    EXPECT_EQ(second.GetLocalCode(), "en");
    EXPECT_FALSE(second.IsMusicActive());
    EXPECT_EQ(second.GetSfxVolume(), 0.25f);
    // The entry is text, so it cannot be read as a float and the getter falls back to -1.
    // Initialize must not put 1.0 in its place, because the key is present, and the text is still
    // there below.
    EXPECT_EQ(second.GetMusicVolume(), -1.0f);
    EXPECT_EQ(store.GetString(PersistantKeys::MusicVolume), "loud");
    EXPECT_EQ(store.GetString(PersistantKeys::UserBanned), "yes");
    EXPECT_TRUE(second.IsTutorialCompleted());
    ASSERT_EQ(second.GetInvalidScores().size(), 1u);
}

TEST_F(LocalPersistentDataManagerTest, OnlyAStoredOneCountsAsOnAndOnlyAStoredAdultAgeAsGrownUp) {
    using Put = std::function<void(PreferenceStore&, std::string_view)>;
    // The put function writes a raw entry of a chosen kind under the key it is given, so one set
    // of rows can serve several keys. The last member is the expected answer of the getter under
    // test.
    struct Stored {
        const char* what;
        Put put;
        bool on;
    };
    const std::vector<Stored> flags = {
        {"absent", [](PreferenceStore&, std::string_view) {}, false},
        {"int 1", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 1); }, true},
        {"int 0", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 0); }, false},
        {"int 2", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 2); }, false},
        {"int -1", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, -1); }, false},
        {"string 1", [](PreferenceStore& s, std::string_view k) { s.SetString(k, "1"); }, false},
        {"float 1", [](PreferenceStore& s, std::string_view k) { s.SetFloat(k, 1.0f); }, false},
    };
    using Read = std::function<bool(const LocalPersistentDataManager&)>;
    const std::vector<std::pair<std::string_view, Read>> readers = {
        {PersistantKeys::MusicActive, [](const LocalPersistentDataManager& m) { return m.IsMusicActive(); }},
        {PersistantKeys::SfxActive, [](const LocalPersistentDataManager& m) { return m.IsSfxActive(); }},
        {PersistantKeys::TutorialCompleted,
         [](const LocalPersistentDataManager& m) { return m.IsTutorialCompleted(); }},
    };
    for (const auto& [key, read] : readers)
        for (const Stored& row : flags) {
            SCOPED_TRACE(std::string(key) + " " + row.what);
            StorageTempFolder folder;
            PreferenceStore rowStore(folder.Path());
            // Initialize is not called here on purpose: it would store 1 for the music and sound
            // keys, and the "absent" row would no longer be absent. The fresh folder per row keeps
            // the entry of the row before out of the way.
            LocalPersistentDataManager rowManager(rowStore);
            row.put(rowStore, key);
            EXPECT_EQ(read(rowManager), row.on);
        }

    // In this table the expected answer is that of IsAChild, so true means a child. The line runs
    // between 17 and 18. Text such as "30" is not an int entry and counts as no age.
    const std::vector<Stored> ages = {
        {"absent", [](PreferenceStore&, std::string_view) {}, true},
        {"0", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 0); }, true},
        {"17", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 17); }, true},
        {"18", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 18); }, false},
        {"99", [](PreferenceStore& s, std::string_view k) { s.SetInt(k, 99); }, false},
        {"string 30", [](PreferenceStore& s, std::string_view k) { s.SetString(k, "30"); }, true},
    };
    for (const Stored& row : ages) {
        SCOPED_TRACE(std::string("age ") + row.what);
        StorageTempFolder folder;
        PreferenceStore rowStore(folder.Path());
        LocalPersistentDataManager rowManager(rowStore);
        row.put(rowStore, PersistantKeys::UserAge);
        EXPECT_EQ(rowManager.IsAChild(), row.on);
    }
}

// Initialize is left out, so the file holds just what these setters wrote and no first-run values.
TEST_F(LocalPersistentDataManagerTest, SettersStoreTheDocumentedValuesUnderTheirKeys) {
    manager.SetMusicActive(false);
    manager.SetSfxActive(true);
    manager.SetTutorialCompleted();
    manager.SaveMusicVolume(0.3f);
    manager.SaveSfxVolume(0.0f);
    manager.SaveLocaleCode("tr");
    manager.SetAge(17);
    manager.SaveTasksJsonString(R"({"tasks":[1]})");
    // The raw setter does not look at the text. Whether it is a readable record is found out only
    // when GetLocalPlayerRecord reads it.
    manager.SaveLocalPlayerData("not even JSON");
    manager.SetLastSavedEventScoreData(Engine::DateTime::FromTicks(638396640000000000));
    ASSERT_TRUE(store.Flush());
    // 0.3f appears as 0.300000012, the nine digits that are enough to get the same float back. The
    // date is kept as a decimal string, since its tick count is far too large for a 32-bit int
    // entry.
    EXPECT_EQ(ReadWholeFile(store.FilePath()),
              R"({"format":1,"entries":{"LastSavedEventScoreData":{"string":"638396640000000000"},)"
              R"("LocalPlayer":{"string":"not even JSON"},"LocaleCode":{"string":"tr"},"MusicActive":{"int":0},)"
              R"("MusicVolume":{"float":0.300000012},"SfxActive":{"int":1},"SfxVolume":{"float":0.0},)"
              R"("Tasks":{"string":"{\"tasks\":[1]}"},"TutorialCompleted":{"int":1},"UserAge":{"int":17}}})");
    EXPECT_TRUE(manager.DoesTaskExist());
    EXPECT_EQ(manager.GetTasksJsonString(), R"({"tasks":[1]})");
    EXPECT_EQ(manager.GetLocalPlayerData(), "not even JSON");

    // The plain pass-through reaches any key.
    manager.SaveInt("Other", 4);
    manager.SaveFloat("OtherFloat", 2.5f);
    manager.SaveString("OtherText", "t");
    EXPECT_TRUE(manager.KeyExist("Other"));
    EXPECT_EQ(manager.GetInt("Other", 0), 4);
    EXPECT_EQ(manager.GetFloat("OtherFloat", 0.0f), 2.5f);
    EXPECT_EQ(manager.GetString("OtherText", ""), "t");
    // A missing key returns the caller's own fallback, not a default fixed by the manager.
    EXPECT_EQ(manager.GetString("Missing", "fallback"), "fallback");
}

// No Initialize here either, so these are the answers of the getters alone. The volumes give -1, a
// value outside the normal range that callers can tell from a stored 0.
TEST_F(LocalPersistentDataManagerTest, AbsentKeysReadAsTheirDefaults) {
    EXPECT_EQ(manager.GetMusicVolume(), -1.0f);
    EXPECT_EQ(manager.GetSfxVolume(), -1.0f);
    EXPECT_EQ(manager.GetLocalCode(), "");
    EXPECT_EQ(manager.GetLocalPlayerData(), "");
    EXPECT_EQ(manager.GetTasksJsonString(), "");
    EXPECT_FALSE(manager.IsLocalPlayerDataExist());
    EXPECT_FALSE(manager.GetLocalPlayerRecord().has_value());
    EXPECT_FALSE(manager.GetCurrentEvent().has_value());
    EXPECT_TRUE(manager.GetInvalidScores().empty());
    EXPECT_EQ(manager.GetLastSavedEventScoreData(), Engine::DateTime::MinValue());
    // Reading wrote nothing.
    ASSERT_TRUE(store.Flush());
    // Flush succeeds with nothing to write and does not create a file, so a launch that only reads
    // leaves no trace on disk.
    EXPECT_FALSE(fs::exists(store.FilePath()));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(LocalPersistentDataManagerTest, InvalidScoresKeepCallOrderAndAnUnreadableListCountsAsEmpty) {
    manager.Initialize("en");
    manager.AddInvalidScoreData(Score(10, 100));
    manager.AddInvalidScoreData(Score(30, 200));
    const std::vector<ScoreData> two = manager.GetInvalidScores();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], Score(10, 100));
    EXPECT_EQ(two[1], Score(30, 200));
    // A reset stores an empty list and does not remove the key, so a later Initialize finds it
    // present.
    manager.ResetInvalidScores();
    EXPECT_TRUE(manager.GetInvalidScores().empty());
    EXPECT_EQ(store.GetString(PersistantKeys::InvalidScores), R"({"invalidScores":[]})");

    // The count is the number of warnings for one read of the text. A missing or null list and an
    // empty text are quiet, while text that is there but cannot be read warns.
    struct Case {
        const char* text;
        int warnings;
    };
    const std::vector<Case> cases = {
        {R"({})", 0},
        {R"({"invalidScores":null})", 0},
        {R"({"invalidScores":[{"score":"tok-SECRET"}]})", 1},
        {R"({"invalidScores":)", 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        store.SetString(PersistantKeys::InvalidScores, c.text);
        EXPECT_TRUE(manager.GetInvalidScores().empty());
        // Adding reads the old list first and then writes it back with the new score at the end.
        // If the old text cannot be read, it counts as empty and is replaced, which leaves the new
        // score alone in the list.
        manager.AddInvalidScoreData(Score(7, 1));
        EXPECT_EQ(manager.GetInvalidScores(), std::vector<ScoreData>{Score(7, 1)});
        // The text is read twice while it is bad, once by the getter and once by the add, so a row
        // that warns does so two times. The getter after the add meets a good list and stays
        // quiet.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2 * c.warnings);
        ExpectNothingQuoted("tok-SECRET");
    }
}

TEST_F(LocalPersistentDataManagerTest, TheCurrentEventIsReplacedByEachSetAndAnUnreadableOneCountsAsNone) {
    CurrentEvent first;
    first.SetId("week-1");
    first.SetStartDate(Engine::DateTime::FromTicks(100));
    first.SetEndDate(Engine::DateTime::FromTicks(200));
    CurrentEvent second = first;
    second.SetId("week-2");
    manager.SetCurrentEvent(first);
    EXPECT_EQ(manager.GetCurrentEvent(), first);
    // There is room for one event only: the second set overwrites the first instead of adding to
    // it.
    manager.SetCurrentEvent(second);
    EXPECT_EQ(manager.GetCurrentEvent(), second);
    EXPECT_EQ(store.GetString(PersistantKeys::CurrentEvent), R"({"id":"week-2","startDate":100,"endDate":200})");

    // The three texts fail in different ways: a date of the wrong type, text that is not JSON, and
    // valid JSON that is a list where an object is needed.
    for (const char* bad : {R"({"id":"tok-SECRET","startDate":"soon"})", "tok-SECRET", "[]"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        store.SetString(PersistantKeys::CurrentEvent, bad);
        EXPECT_FALSE(manager.GetCurrentEvent().has_value());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        ExpectNothingQuoted("tok-SECRET");
        // Reading never repairs the stored text.
        EXPECT_EQ(store.GetString(PersistantKeys::CurrentEvent), bad);
    }
}

TEST_F(LocalPersistentDataManagerTest, TheLastSavedDateIsADecimalTickCountOrTheSmallestDate) {
    // A text that is refused yields tick 0 with a warning. The row "0" yields the same tick
    // without one, so only the log tells them apart.
    struct Case {
        const char* text;
        std::int64_t ticks;
        int warnings;
    };
    // The whole text must be one signed decimal number. A lenient parser such as strtoll would
    // take " 12", "+12" and the front of "12x", but here they are refused. 9223372036854775807 is
    // the largest 64-bit value, and one more must be refused, not wrapped or clamped. The empty
    // text counts as nothing stored, so it does not warn.
    const std::vector<Case> cases = {
        {"0", 0, 0},
        {"638396640000000000", 638396640000000000, 0},
        {"9223372036854775807", INT64_MAX, 0},
        {"-5", -5, 0},
        {"", 0, 0},
        {"abc", 0, 1},
        {"12x", 0, 1},
        {" 12", 0, 1},
        {"+12", 0, 1},
        {"1.5", 0, 1},
        {"9223372036854775808", 0, 1},
    };
    for (const Case& c : cases) {
        // The quotes make the empty text and the leading space visible when a row fails.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        log.Clear();
        store.SetString(PersistantKeys::LastSavedEventScoreData, c.text);
        EXPECT_EQ(manager.GetLastSavedEventScoreData().Ticks(), c.ticks);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
    // Negative tick counts are written with their sign, and the "-5" row above shows that such
    // text can be read back.
    manager.SetLastSavedEventScoreData(Engine::DateTime::FromTicks(-42));
    EXPECT_EQ(store.GetString(PersistantKeys::LastSavedEventScoreData), "-42");
}

TEST_F(LocalPersistentDataManagerTest, AnUnreadablePlayerRecordIsKeptBesideTheStoreAndReplacedByAFreshOne) {
    // Readable records come back as they are.
    PlayerData rich;
    rich.SetCoin(300);
    rich.SetToken("tok-SECRET-1");
    manager.SaveLocalPlayerRecord(rich);
    ASSERT_TRUE(manager.GetLocalPlayerRecord().has_value());
    EXPECT_EQ(*manager.GetLocalPlayerRecord(), rich);

    // The rows share one folder and depend on their order. A kept file is not overwritten, so the
    // second bad record goes to "LocalPlayer.unreadable.1" and the third to ".2". Moving a row
    // changes the expected names.
    struct Case {
        const char* what;
        std::string text;
        std::string keptAs;  // empty: nothing kept
    };
    const std::string dir = temp.Path().string() + "/";
    // The third text is well-formed JSON, but its 3000000000 is above 2147483647, the largest
    // 32-bit int. It must make the record unreadable and not be cut down to a wrong coin count.
    const std::vector<Case> cases = {
        {"not JSON", R"({"token":"tok-SECRET-2","coin":300)", dir + "LocalPlayer.unreadable"},
        {"a wrong type", R"({"token":"tok-SECRET-3","coin":"300"})", dir + "LocalPlayer.unreadable.1"},
        {"an int past 32 bits", R"({"token":"tok-SECRET-4","coin":3000000000})", dir + "LocalPlayer.unreadable.2"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        // The reports are shared static state and would otherwise carry over from the row before.
        Engine::CrashReporter::Clear();
        manager.SaveLocalPlayerData(c.text);
        // This read also writes: for a record it cannot use it stores a fresh one, which the raw
        // text below confirms. The getters for the event and the last saved date return a fallback
        // instead and leave the entry alone.
        const std::optional<PlayerData> read = manager.GetLocalPlayerRecord();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, PlayerData{});
        EXPECT_EQ(manager.GetLocalPlayerData(), kFreshRecord);
        // A single entry in total, so one reset is not reported at several levels.
        ASSERT_EQ(log.Entries().size(), 1u);
        if (!c.keptAs.empty()) {
            // A record that does not read is a reset: an error, and a report to the crash reporter.
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            ASSERT_EQ(Engine::CrashReporter::NonFatalReports().size(), 1u);
            EXPECT_EQ(ReadWholeFile(c.keptAs), c.text);
            // 0600 lets only the owner read and write the kept file, which matters because it
            // holds the player's token in full.
            EXPECT_EQ(FileMode(c.keptAs), 0600);
            EXPECT_NE(log.Entries()[0].text.find(c.keptAs), std::string::npos) << log.Entries()[0].text;
            EXPECT_NE(log.Entries()[0].text.find("a fresh record"), std::string::npos) << log.Entries()[0].text;
        } else {
            // An empty text has nothing worth keeping, so it gives a warning, no report and no
            // kept file.
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(Engine::CrashReporter::NonFatalReports().empty());
        }
        // Reports are checked as well as the log, because they are a second way for a token to
        // leave the record.
        for (const std::string& report : Engine::CrashReporter::NonFatalReports())
            EXPECT_EQ(report.find("tok-SECRET"), std::string::npos) << report;
        ExpectNothingQuoted("tok-SECRET");
    }
    // Three bad records were kept, numbered from none to 2. A third suffix would mean that the
    // empty text was kept too.
    EXPECT_FALSE(fs::exists(dir + "LocalPlayer.unreadable.3"));
}

// Here the store was flushed once with a good record, so a copy exists beside the file, and an
// unreadable entry must bring that record back instead of costing the player everything.
TEST_F(LocalPersistentDataManagerTest, AnUnreadableRecordIsTakenFromTheLastGoodCopyAndNeverLeftToAFreshOneUnkept) {
    StorageTempFolder own;
    const StorageTempFolder& temp = own;  // the fixture's store keeps a folder of its own
    const fs::path prefs = temp.Path() / "prefs.json";
    PlayerData rich;
    rich.SetCoin(750);
    rich.SetGem(12);
    rich.SetToken("tok-SECRET-9");
    const std::string richText = RecordText::Write(rich);
    // Rebuilds the folder as an earlier launch left it and then overwrites the main file with the
    // given text. Writing past the store leaves the last good copy untouched. An ASSERT that fails
    // in here only leaves the lambda, not the test.
    auto launch = [&](const std::string& fileText) {
        // The previous launch wrote the rich record, and with it the last good copy.
        fs::remove_all(temp.Path());
        fs::create_directories(temp.Path());
        {
            // The inner block ends the store and its manager before the file is replaced, so
            // nothing from the earlier launch is still open over this folder.
            PreferenceStore store(temp.Path());
            LocalPersistentDataManager manager(store);
            manager.SaveLocalPlayerRecord(rich);
            ASSERT_TRUE(store.Flush());
        }
        if (!fileText.empty()) TestSupport::WriteWholeFile(prefs, fileText);
    };
    // The first record is a proper string entry for the store, and only its content is wrong: the
    // coins are text. The other two are entries that the store itself cannot make sense of.
    struct Case {
        const char* what;
        std::string record;  // the stored entry of "LocalPlayer"
        bool storeLevel;     // the store itself cannot read the entry
    };
    const std::vector<Case> cases = {
        {"a record that does not read", R"({"string":"{\"coin\":\"750\",\"token\":\"tok-SECRET-9\"}"})", false},
        {"an entry of an unknown kind", R"({"blob":"tok-SECRET-9"})", true},
        {"an int entry past 32 bits", R"({"int":99999999999})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy can be used at two levels. A store that is given the key may put the entry back
        // on its own, and otherwise the manager does it when the record is read. The player must
        // end up with the same record on both ways.
        for (bool storeRecovers : {false, true}) {
            SCOPED_TRACE(storeRecovers ? "the store takes it from the copy" : "the manager takes it from the copy");
            launch("{\"format\":1,\"entries\":{\"LocalPlayer\":" + c.record + "}}");
            // This sink hides the fixture's log and is made after the set-up, so the counts below
            // belong to this run alone.
            Engine::RecordingLogSink log;
            Engine::CrashReporter::Clear();
            PreferenceStore store(temp.Path(), storeRecovers ? std::vector<std::string>{"LocalPlayer"}
                                                             : std::vector<std::string>{});
            LocalPersistentDataManager manager(store);
            manager.Initialize("en");
            const std::optional<PlayerData> read = manager.GetLocalPlayerRecord();
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(*read, rich);
            EXPECT_EQ(manager.GetLocalPlayerData(), richText);
            // The manager has nothing to do only when both hold: the store cannot read the entry,
            // and it was told to recover that key. With the wrong coin type the store sees a fine
            // string and lets it pass, so the manager must reset in both passes. Over the six runs
            // this gives four resets and two quiet recoveries.
            const bool reset = !(c.storeLevel && storeRecovers);
            EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), reset ? 1u : 0u);
            EXPECT_EQ(log.Count(LogLevel::Error), reset ? 1 : 0);
            // Even though the good copy is restored, the bad entry is kept aside first, so nothing
            // is lost if the copy is older.
            if (reset) {
                EXPECT_TRUE(log.Contains("the record of the last good copy"));
                EXPECT_TRUE(fs::exists(temp.Path() / "LocalPlayer.unreadable"));
            }
            // The fixture's helper looks at the fixture's log, so the check is written out again
            // for the local one.
            for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("tok-SECRET"), std::string::npos) << e.text;
        }
    }

    // Without a last good copy the unreadable entry is kept aside before a fresh record is stored.
    launch("{\"format\":1,\"entries\":{\"LocalPlayer\":{\"blob\":7}}}");
    // With the copy gone, naming the key to the store does not help, and the work falls to the
    // manager.
    fs::remove(temp.Path() / "prefs.json.lastgood");
    Engine::RecordingLogSink log;
    PreferenceStore store(temp.Path(), {"LocalPlayer"});
    LocalPersistentDataManager manager(store);
    const std::optional<PlayerData> read = manager.GetLocalPlayerRecord();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, PlayerData{});
    // The store could not turn this entry into a string, so what is kept is its raw JSON as it
    // stood in the file.
    EXPECT_EQ(ReadWholeFile(temp.Path() / "LocalPlayer.unreadable"), "{\"blob\":7}");
    EXPECT_EQ(FileMode(temp.Path() / "LocalPlayer.unreadable"), 0600);
    EXPECT_TRUE(log.Contains("a fresh record"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(LocalPersistentDataManagerTest, ARecordSavedInOneProcessIsReadByTheNext) {
    PlayerData player;
    player.SetCoin(215);
    player.SetGem(3);
    player.SetVersion(4);
    player.SetToken("token");
    ScoreData best = Score(1234, 638396640000000000);
    player.SetAllTimeScoreData(best);
    manager.Initialize("en");
    manager.SaveLocalPlayerRecord(player);
    manager.SetTutorialCompleted();
    // The next store reads from disk, so without this flush it would not be sure to see the
    // record.
    ASSERT_TRUE(manager.Flush());

    PreferenceStore nextStore(temp.Path());
    LocalPersistentDataManager next(nextStore);
    // The tutorial flag and the locale must survive this call, although Initialize would store 0
    // and "tr" on an empty store.
    next.Initialize("tr");
    ASSERT_TRUE(next.GetLocalPlayerRecord().has_value());
    EXPECT_EQ(*next.GetLocalPlayerRecord(), player);
    EXPECT_TRUE(next.IsTutorialCompleted());
    EXPECT_EQ(next.GetLocalCode(), "en");
}

TEST_F(LocalPersistentDataManagerTest, OneLocaleSubscriptionAnswersThroughTheCurrentInstance) {
    // The event is static and outlives the managers, so a subscription bound to one manager could
    // outlive it.
    auto& changed = UI::LanguageSelectPanel::LocalChanged;
    const LocaleData turkish(Locales::Turkish, "tr", 1);
    const LocaleData english(Locales::English, "en", 0);

    StorageTempFolder otherFolder;
    PreferenceStore otherStore(otherFolder.Path());
    // Two managers take turns, with four Initialize calls in all. A subscription for each call or
    // for each manager would make the count 4 or 2 instead of 1.
    manager.Initialize("en");
    auto replacement = std::make_unique<LocalPersistentDataManager>(otherStore);
    replacement->Initialize("en");
    manager.Initialize("en");
    replacement->Initialize("en");
    EXPECT_EQ(changed.SubscriberCount(), 1);

    // Only the store of the manager initialized last changes. The older manager is still alive but
    // must not answer.
    changed.Invoke(turkish);
    EXPECT_EQ(otherStore.GetString(PersistantKeys::LocaleCode), "tr");
    EXPECT_EQ(store.GetString(PersistantKeys::LocaleCode), "en");

    // Once the newest manager is gone, a change reaches no one and touches no freed memory.
    replacement.reset();
    // The instance does not fall back to the older manager. That one has to call Initialize again
    // to become current.
    EXPECT_EQ(LocalPersistentDataManager::Instance(), nullptr);
    changed.Invoke(turkish);
    EXPECT_EQ(store.GetString(PersistantKeys::LocaleCode), "en");

    // Even after the event was cleared, Initialize leaves exactly one subscription.
    changed.Clear();
    // A simple "already subscribed" flag would fail here: Clear dropped the subscription, so the
    // first call has to add it again, and the second must not add another.
    manager.Initialize("en");
    manager.Initialize("en");
    EXPECT_EQ(changed.SubscriberCount(), 1);
    changed.Invoke(turkish);
    EXPECT_EQ(store.GetString(PersistantKeys::LocaleCode), "tr");
    changed.Invoke(english);
    EXPECT_EQ(manager.GetLocalCode(), "en");
}

// A manager that is destroyed takes the instance with it, so Instance() does not dangle. The
// engine reset ends it as well, even though this manager is still alive, which keeps one test from
// seeing the manager of another.
TEST_F(LocalPersistentDataManagerTest, TheInstanceEndsWithItsManagerOrTheEngineReset) {
    {
        LocalPersistentDataManager shortLived(store);
        shortLived.Initialize("en");
        EXPECT_EQ(LocalPersistentDataManager::Instance(), &shortLived);
    }
    EXPECT_EQ(LocalPersistentDataManager::Instance(), nullptr);
    manager.Initialize("en");
    Engine::Application::ResetForTests();
    EXPECT_EQ(LocalPersistentDataManager::Instance(), nullptr);
}

}  // namespace
