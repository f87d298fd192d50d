/*
 * Checks that the controller keeps no record of its own: a read takes the stored record, and a
 * change loads it, alters it, saves it and, unless it is local-only, hands one step with a
 * snapshot to the remote steps. Tests store a known record, make a call, and compare the whole
 * stored record with an expected one, so an unintended change to another member shows up too. The
 * controller receives only its remote steps and finds the data manager through a static instance,
 * so a manager must be alive for the calls to work. Initialize makes the controller the current
 * instance, stores a fresh record where none is readable, and asks for an event when no valid one
 * is stored.
 */
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Gameplay/Character/CharacterOutlets.h"
#include "PlayerDataTestFixture.h"
#include "Services/Player/SelectedCharacterFromPlayerData.h"

namespace PlayerDataTests {
namespace {

using ItemID = NonConsumableItemID;
using TestSupport::FileMode;
using TestSupport::ReadWholeFile;

// Lets the tables use plain id numbers. Order and duplicates are kept, since the owned list is
// compared element by element.
std::vector<ItemID> Items(std::initializer_list<int> ids) {
    std::vector<ItemID> out;
    for (int id : ids) out.push_back(static_cast<ItemID>(id));
    return out;
}

// The starting record of most tables, different from a fresh one in many members so that a lost or
// reset value is noticed. Expected numbers below derive from it, such as 20 coins plus 30 giving
// 50 and version 3 rising to 4, so a change here means changing those rows.
PlayerData Played() {
    PlayerData p;
    p.SetToken("tok-secret");
    p.SetVersion(3);
    p.SetUsername("runner");
    p.SetCoin(20);
    p.SetGem(5);
    p.SetSelectedCharacter(ItemID::Viking_Default);
    p.SetPurchasedNonConsumableItems(Items({1, 9, 4}));
    p.SetAllTimeScoreData(Score(900, kNow - kDay));
    p.SetSelectedMap(ItemID::Map_Viking);
    return p;
}

// A readable record keeps exactly the same text, without a version rise. The event decides about
// the fetch independently of the record: one that starts tomorrow counts as valid and prevents it.
TEST_F(PlayerDataTest, InitializeStoresTheFreshRecordOnAFirstLaunchAndAsksForTheEventOnlyWithoutAValidOne) {
    struct Case {
        const char* name;
        std::optional<PlayerData> storedRecord;
        std::optional<Data::CurrentEvent> storedEvent;
        bool fetches;
    };
    const std::vector<Case> cases = {
        {"first launch, no event", std::nullopt, std::nullopt, true},
        {"first launch, valid event", std::nullopt, Event(kNow - kDay, kNow + kDay), false},
        {"first launch, ended event", std::nullopt, Event(kNow - 2 * kDay, kNow - kDay), true},
        {"played before, no event", Played(), std::nullopt, true},
        {"played before, event not begun yet", Played(), Event(kNow + kDay, kNow + 2 * kDay), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own folder, store and manager, because a first launch needs a store
        // that holds nothing yet.
        TestSupport::StorageTempFolder folder;
        Engine::PreferenceStore localStore(folder.Path());
        // Must exist before the controller is initialized, since the controller is not given it
        // and reaches it through the static instance.
        LocalPersistentDataManager localManager(localStore);
        localManager.Initialize("en");
        if (c.storedRecord) localManager.SaveLocalPlayerRecord(*c.storedRecord);
        if (c.storedEvent) localManager.SetCurrentEvent(*c.storedEvent);
        auto localSteps = std::make_shared<TestSupport::RecordingRemoteSteps>();
        PlayerDataController local(localSteps);

        local.Initialize();

        // The fixture's controller exists as well, but the one initialized last is the current
        // instance.
        EXPECT_EQ(PlayerDataController::Instance(), &local);
        EXPECT_FALSE(local.ShouldUpdateRemoteDataBySendingPlayerData());
        EXPECT_FALSE(local.RemoteIsNewer());
        EXPECT_FALSE(local.RemoteIsOlder());
        const std::string expectedText = c.storedRecord ? RecordText::Write(*c.storedRecord) : kFreshRecord;
        EXPECT_EQ(localStore.GetString(PersistantKeys::LocalPlayer), expectedText);
        const std::vector<Kind> expectedSteps =
            c.fetches ? std::vector<Kind>{Kind::FetchCurrentEvent} : std::vector<Kind>{};
        EXPECT_EQ(localSteps->Kinds(), expectedSteps);
        // The file is read only after a successful flush, as values set in the store need not be
        // on disk before that.
        ASSERT_TRUE(localStore.Flush());
        EXPECT_NE(ReadWholeFile(localStore.FilePath()).find("LocalPlayer"), std::string::npos);
    }
}

// An empty text counts as no record, so nothing is kept aside. Any other unreadable text is copied
// unchanged to a side file before the fresh record takes its place. One bad member is enough:
// 4294967296 is two to the power of 32 and does not fit the version, so the whole record is
// replaced.
TEST_F(PlayerDataTest, AnUnreadableStoredRecordIsKeptAsideAndReplacedByAFreshOneThatKeepsWorking) {
    struct Case {
        const char* name;
        std::string text;
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"empty text", "", false},
        {"not JSON", R"({"token":"tok-secret","coin":)", true},
        {"not an object", "[1,2,3]", true},
        {"coin of the wrong type", R"({"token":"tok-secret","coin":"12"})", true},
        {"version outside 32 bits", R"({"token":"tok-secret","version":4294967296})", true},
        {"owned list of the wrong type", R"({"token":"tok-secret","purchasedNonConsumableItems":{"a":1}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::StorageTempFolder folder;
        Engine::PreferenceStore localStore(folder.Path());
        LocalPersistentDataManager localManager(localStore);
        localManager.Initialize("en");
        // Written directly into the store, because the manager's save takes a PlayerData and could
        // not produce these texts.
        localStore.SetString(PersistantKeys::LocalPlayer, c.text);
        auto localSteps = std::make_shared<TestSupport::RecordingRemoteSteps>();
        PlayerDataController local(localSteps);
        log.Clear();

        local.Initialize();

        const auto sideFile = folder.Path() / LocalPersistentDataManager::UnreadablePlayerFileName;
        EXPECT_EQ(localStore.GetString(PersistantKeys::LocalPlayer), kFreshRecord);
        if (c.keptAside) {
            EXPECT_EQ(ReadWholeFile(sideFile), c.text);
            // The kept text can hold a token, so only the owner may read or write the file.
            EXPECT_EQ(FileMode(sideFile), 0600);
            // The log names the side file once, so the kept text can be found.
            EXPECT_EQ(log.CountContaining(sideFile.string()), 1);
        } else {
            // FileMode gives -1 when there is no such file.
            EXPECT_EQ(FileMode(sideFile), -1);
        }
        // Messages about an unreadable record must not repeat its contents, which would put the
        // token into the log.
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("tok-secret"), std::string::npos);

        // Every call works on the fresh record from here on.
        local.AddCoin(15);
        EXPECT_EQ(local.GetCoin(), 15);
        // The fresh record starts at version 0 and the single AddCoin raises it to 1.
        EXPECT_EQ(local.GetPlayerData().Version(), 1);
        EXPECT_TRUE(local.IsNonConsumablePurchased(ItemID::Map_Default));
    }
}

// The record is replaced behind the controller's back after Initialize, so a value cached there
// would give 0 coins instead of 20.
TEST_F(PlayerDataTest, ReadsComeFromTheStoreAtTheMomentOfTheCall) {
    controller->Initialize();
    EXPECT_EQ(controller->GetCoin(), 0);
    EXPECT_FALSE(controller->IsLocalPlayerLoggedIn());

    // Written past the controller: a kept copy would miss it.
    StoreRecord(Played());
    // Flags and ids are turned into int so that one table can hold them all.
    struct Read {
        const char* name;
        std::function<int()> read;
        int expected;
    };
    // A money type other than coin and gem reads as 0. The raised version, 4, exists only in the
    // returned copy; the stored one stays 3.
    const std::vector<Read> reads = {
        {"coin", [&] { return controller->GetCoin(); }, 20},
        {"gem", [&] { return controller->GetGem(); }, 5},
        {"coin by type", [&] { return controller->GetAmountOfMoneyByType(BuyType::Coin); }, 20},
        {"gem by type", [&] { return controller->GetAmountOfMoneyByType(BuyType::Gem); }, 5},
        {"another money type", [&] { return controller->GetAmountOfMoneyByType(static_cast<BuyType>(2)); }, 0},
        {"high score", [&] { return controller->GetHighScore(); }, 900},
        {"character", [&] { return static_cast<int>(controller->GetSelectedCharacterID()); }, 4},
        {"map", [&] { return static_cast<int>(controller->GetSelectedMapID()); }, 10},
        {"owns 4", [&] { return int(controller->IsNonConsumablePurchased(ItemID::Viking_Default)); }, 1},
        {"owns 2", [&] { return int(controller->IsNonConsumablePurchased(ItemID::Tulvermink_Ninja)); }, 0},
        {"logged in", [&] { return int(controller->IsLocalPlayerLoggedIn()); }, 1},
        {"has a user name", [&] { return int(controller->IsLocalPlayerSetUsername()); }, 1},
        {"version plus one", [&] { return controller->GetPlayerDataWithIncrementVersion().Version(); }, 4},
    };
    for (const Read& r : reads) EXPECT_EQ(r.read(), r.expected) << r.name;
    EXPECT_EQ(controller->GetToken(), "tok-secret");
    EXPECT_EQ(controller->GetUsername(), "runner");

    // Neither a changed copy nor the raised version reaches the store.
    PlayerData copy = controller->GetPlayerData();
    copy.SetCoin(777);
    EXPECT_EQ(Stored(), Played());
    EXPECT_EQ(controller->GetCoin(), 20);
    EXPECT_EQ(PlayerDataController::GetNewEmptyPlayerData(), PlayerData{});
    // The one fetch comes from Initialize; reading hands on no step.
    EXPECT_EQ(steps->Kinds(), std::vector<Kind>{Kind::FetchCurrentEvent});

    // An older record without the map or the owned list reads them as the fresh record has them.
    store->SetString(PersistantKeys::LocalPlayer, R"({"version":2,"coin":9,"selectedCharacter":5})");
    // A missing member keeps the value a fresh record has, while members that are present, such as
    // character 5 and 9 coins, are still taken.
    EXPECT_EQ(controller->GetSelectedMapID(), ItemID::Map_Default);
    EXPECT_TRUE(controller->IsNonConsumablePurchased(ItemID::Map_Default));
    EXPECT_EQ(controller->GetSelectedCharacterID(), ItemID::Viking_Wise);
    EXPECT_EQ(controller->GetCoin(), 9);
}

// A counted change is saved before its step is handed on, and the step's snapshot equals the
// stored record. Setting a value to what it already is still counts.
TEST_F(PlayerDataTest, EachCountedChangeRaisesTheVersionByOneSavesAndHandsOnOneStepWithTheSavedRecord) {
    struct Case {
        const char* name;
        std::function<void(PlayerDataController&)> change;
        Kind kind;
        // The resulting value, not the amount added: AddCoin(30) on 20 coins hands on 50.
        int value;
        std::function<void(PlayerData&)> expectedChange;
    };
    // AddCoin(0) still raises the version and hands on a step with 20. Buying item 4 again appends
    // it, giving {1, 9, 4, 4}, because owned items are not checked for duplicates.
    const std::vector<Case> cases = {
        {"SetCoin", [](auto& c) { c.SetCoin(50); }, Kind::SetCoin, 50, [](auto& p) { p.SetCoin(50); }},
        {"SetGem", [](auto& c) { c.SetGem(7); }, Kind::SetGem, 7, [](auto& p) { p.SetGem(7); }},
        {"AddCoin", [](auto& c) { c.AddCoin(30); }, Kind::SetCoin, 50, [](auto& p) { p.SetCoin(50); }},
        {"AddCoin of nothing", [](auto& c) { c.AddCoin(0); }, Kind::SetCoin, 20, [](auto&) {}},
        {"AddGem", [](auto& c) { c.AddGem(3); }, Kind::SetGem, 8, [](auto& p) { p.SetGem(8); }},
        {"SetMoneyByType coin", [](auto& c) { c.SetMoneyByType(BuyType::Coin, 0); }, Kind::SetCoin, 0,
         [](auto& p) { p.SetCoin(0); }},
        {"SetMoneyByType gem", [](auto& c) { c.SetMoneyByType(BuyType::Gem, 2); }, Kind::SetGem, 2,
         [](auto& p) { p.SetGem(2); }},
        {"SelectCharacter", [](auto& c) { c.SelectCharacter(ItemID::Vega_Heart); }, Kind::SelectCharacter, 8,
         [](auto& p) { p.SetSelectedCharacter(ItemID::Vega_Heart); }},
        {"SelectMap", [](auto& c) { c.SelectMap(ItemID::Map_Castle); }, Kind::SelectMap, 11,
         [](auto& p) { p.SetSelectedMap(ItemID::Map_Castle); }},
        {"owned item bought again", [](auto& c) { c.AddNonConsumablePurchasedItemID(ItemID::Viking_Default); },
         Kind::AddPurchasedItem, 4, [](auto& p) { p.SetPurchasedNonConsumableItems(Items({1, 9, 4, 4})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each row, so the changes do not add up and version 4 is right for all of
        // them.
        StoreRecord(Played());
        steps->Clear();

        c.change(*controller);

        PlayerData expected = Played();
        expected.SetVersion(4);
        c.expectedChange(expected);
        EXPECT_EQ(Stored(), expected);
        // Stops the test on a wrong count, because the next line indexes the list.
        ASSERT_EQ(steps->Steps().size(), 1u);
        const auto& step = steps->Steps()[0];
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.value, c.value);
        ASSERT_TRUE(step.snapshot.has_value());
        EXPECT_EQ(*step.snapshot, expected);
    }
    // Looks at what the last row left behind: an id listed twice still reads as owned.
    EXPECT_TRUE(controller->IsNonConsumablePurchased(ItemID::Viking_Default));
}

// Token, user name, name and surname are saved without a version rise. The Local forms for coin,
// gem, character, high score and owned item do raise it, from 3 to 4, and differ from their
// counterparts only in handing on nothing. SetPlayerLocal takes over the version of the record it
// is given.
TEST_F(PlayerDataTest, LocalOnlyChangesHandOnNoStepAndOnlyTheCountedOnesRaiseTheVersion) {
    struct Case {
        const char* name;
        std::function<void(PlayerDataController&)> change;
        // The version expected in the store, not the amount by which it rises.
        int version;
        std::function<void(PlayerData&)> expectedChange;
    };
    const std::vector<Case> cases = {
        {"SetToken", [](auto& c) { c.SetToken("other"); }, 3, [](auto& p) { p.SetToken("other"); }},
        {"SetUsername", [](auto& c) { c.SetUsername("ayse"); }, 3, [](auto& p) { p.SetUsername("ayse"); }},
        {"SetName", [](auto& c) { c.SetName("Ayse"); }, 3, [](auto& p) { p.SetName("Ayse"); }},
        {"SetSurname", [](auto& c) { c.SetSurname("Kaya"); }, 3, [](auto& p) { p.SetSurname("Kaya"); }},
        {"SetMoneyByType with another type", [](auto& c) { c.SetMoneyByType(static_cast<BuyType>(2), 99); }, 3,
         [](auto&) {}},
        {"SetCoinLocal", [](auto& c) { c.SetCoinLocal(70); }, 4, [](auto& p) { p.SetCoin(70); }},
        {"SetGemLocal", [](auto& c) { c.SetGemLocal(1); }, 4, [](auto& p) { p.SetGem(1); }},
        {"SelectCharacterLocal", [](auto& c) { c.SelectCharacterLocal(ItemID::Vega_Default); }, 4,
         [](auto& p) { p.SetSelectedCharacter(ItemID::Vega_Default); }},
        {"SetHighScoreLocal", [](auto& c) { c.SetHighScoreLocal(Score(5, kNow)); }, 4,
         [](auto& p) { p.SetAllTimeScoreData(Score(5, kNow)); }},
        {"AddNonConsumablePurchasedItemIDLocal",
         [](auto& c) { c.AddNonConsumablePurchasedItemIDLocal(ItemID::Tulvermink_Fire); }, 4,
         [](auto& p) { p.SetPurchasedNonConsumableItems(Items({1, 9, 4, 3})); }},
        {"SetPlayerLocal", [](auto& c) { c.SetPlayerLocal(PlayerData{}); }, 0, [](auto& p) { p = PlayerData{}; }},
        {"SetPlayerLocal with a token",
         [](auto& c) {
             // The given record has no token; the separate argument supplies it, and version 12 is
             // kept as it is.
             PlayerData given;
             given.SetVersion(12);
             c.SetPlayerLocal("new-token", given);
         },
         12,
         [](auto& p) {
             // Starts from a fresh record because the whole record is replaced and nothing of the
             // earlier one may survive.
             p = PlayerData{};
             p.SetToken("new-token");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecord(Played());
        steps->Clear();

        c.change(*controller);

        PlayerData expected = Played();
        c.expectedChange(expected);
        // Has to come after expectedChange, since the SetPlayerLocal rows assign a whole new
        // record and would wipe a version set earlier.
        expected.SetVersion(c.version);
        EXPECT_EQ(Stored(), expected);
        EXPECT_TRUE(steps->Steps().empty());
    }
}

// Unlike the single-value setters, this keeps the given version, 41, instead of raising it to 42.
TEST_F(PlayerDataTest, SetPlayerDataSavesTheRecordAsGivenAndSendsItWhole) {
    // A different record goes in first, so the comparison below shows that it was replaced.
    StoreRecord(PlayerData{});
    PlayerData given = Played();
    given.SetVersion(41);

    controller->SetPlayerData(given);

    EXPECT_EQ(Stored(), given);
    ASSERT_EQ(steps->Kinds(), std::vector<Kind>{Kind::SetPlayer});
    EXPECT_EQ(*steps->Steps()[0].snapshot, given);
}

// Quick changes are not merged, and each snapshot is a copy taken at its own call. The third step
// must still show 33 coins and the start version plus 3 after seven more calls.
TEST_F(PlayerDataTest, TenSetCoinCallsGiveTenStepsInCallOrderEachWithItsOwnSnapshot) {
    controller->Initialize();
    steps->Clear();
    // Read after Initialize, which may have just stored the fresh record.
    const int startVersion = Stored().Version();

    for (int i = 1; i <= 10; ++i) controller->SetCoin(i * 11);

    // Guards the indexing in the loop below.
    ASSERT_EQ(steps->Steps().size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        const auto& step = steps->Steps()[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(i);
        EXPECT_EQ(step.kind, Kind::SetCoin);
        EXPECT_EQ(step.value, i * 11);
        EXPECT_EQ(step.snapshot->Coin(), i * 11);
        EXPECT_EQ(step.snapshot->Version(), startVersion + i);
    }
    EXPECT_EQ(Stored().Version(), startVersion + 10);
    EXPECT_EQ(Stored(), *steps->Steps().back().snapshot);
}

// Additions stop at the limit instead of overflowing, which would be undefined for a signed int.
// INT_MAX - 2 plus 5 would pass the limit by 3 and gives INT_MAX; the lower edge works the same
// way.
TEST_F(PlayerDataTest, BalancesThatWouldLeaveTheIntRangeStayAtTheEdge) {
    struct Case {
        const char* name;
        int start;
        std::function<void(PlayerDataController&)> change;
        int expected;
    };
    const std::vector<Case> cases = {
        {"coin above", INT_MAX - 2, [](auto& c) { c.AddCoin(5); }, INT_MAX},
        {"coin below", INT_MIN + 1, [](auto& c) { c.AddCoin(-5); }, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData record;
        record.SetCoin(c.start);
        StoreRecord(record);
        log.Clear();

        c.change(*controller);

        EXPECT_EQ(Stored().Coin(), c.expected);
        // A balance held at the edge is still a counted change, with one warning to mark the lost
        // part.
        EXPECT_EQ(Stored().Version(), 1);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    }
}

// The record is built from the response and fresh defaults, never from what was stored before.
// Without an owned list the result is the fresh {1, 9}, although the stored record owned {1, 9,
// 4}. A selection that is no known id of its kind is replaced, character by 1 and map by 9, with
// one warning each.
TEST_F(PlayerDataTest, TheBackendCopyKeepsTheFreshOwnedListWhenAbsentAndReplacesUnknownIds) {
    struct Case {
        const char* name;
        // Keeps an absent list apart from an empty one: absent gives the fresh list, empty stays
        // empty.
        std::optional<std::vector<ItemID>> owned;
        // Plain ints, so a row can hold values outside the enum, such as -3. The accepted edges
        // are covered too: 8 passes as a character and 9 and 11 as maps, while 9 as a character
        // and 8 or 12 as a map are replaced.
        int character;
        int map;
        std::vector<ItemID> expectedOwned;
        int expectedCharacter;
        int expectedMap;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"as sent", Items({1, 9, 4}), 4, 10, Items({1, 9, 4}), 4, 10, 0},
        {"an empty list stays empty", Items({}), 8, 11, Items({}), 8, 11, 0},
        {"no list", std::nullopt, 1, 9, Items({1, 9}), 1, 9, 0},
        {"no selections", Items({1, 9}), 0, 0, Items({1, 9}), 1, 9, 2},
        {"a map id as character, a character id as map", Items({1, 9}), 9, 8, Items({1, 9}), 1, 9, 2},
        {"past the ends", Items({1, 9}), -3, 12, Items({1, 9}), 1, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old record differs from the response, so anything carried over by mistake would
        // break the comparison.
        StoreRecord(Played());
        steps->Clear();
        log.Clear();
        Data::GetUserResData res;
        res.SetVersion(17);
        res.SetUsername("remote");
        res.SetName("Ada");
        res.SetSurname("Lovelace");
        Data::ScoreResData weekly;
        weekly.SetScore(120);
        weekly.SetDate(Engine::DateTime::FromTicks(kNow - kSecond));
        res.SetWeeklyHighScoreRes(weekly);
        Data::ScoreResData allTime;
        allTime.SetScore(3000);
        res.SetAllTimeHighScoreRes(allTime);
        res.SetCoin(250);
        res.SetGem(12);
        res.SetSelectedCharacter(static_cast<ItemID>(c.character));
        res.SetPurchasedNonConsumableItems(c.owned);
        res.SetSelectedMap(static_cast<ItemID>(c.map));

        controller->SetPlayerLocal("given-token", res);

        PlayerData expected;
        expected.SetToken("given-token");
        expected.SetVersion(17);
        expected.SetUsername("remote");
        expected.SetName("Ada");
        expected.SetSurname("Lovelace");
        expected.SetWeeklyScoreData(weekly);
        expected.SetAllTimeScoreData(allTime);
        expected.SetCoin(250);
        expected.SetGem(12);
        expected.SetSelectedCharacter(static_cast<ItemID>(c.expectedCharacter));
        expected.SetPurchasedNonConsumableItems(c.expectedOwned);
        expected.SetSelectedMap(static_cast<ItemID>(c.expectedMap));
        EXPECT_EQ(Stored(), expected);
        // The token comes from the argument, and the authentication data keeps its default value.
        EXPECT_EQ(Stored().AuthData(), Data::AuthData{});
        EXPECT_TRUE(steps->Steps().empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

// Makes changes through one set of objects, destroys them, and reads the record through a second
// set over the same folder.
TEST_F(PlayerDataTest, ANewStoreOnTheSameFolderReadsTheSameRecordBack) {
    controller->Initialize();
    controller->SetUsername("runner");
    controller->SetToken("tok-secret");
    controller->AddCoin(120);
    controller->AddGem(4);
    controller->SelectCharacter(ItemID::Viking_Rabbit);
    controller->AddNonConsumablePurchasedItemID(ItemID::Viking_Rabbit);
    controller->CheckAndSetHighScore(Score(640, kNow, 120));
    const PlayerData written = Stored();
    // Five counted changes: coin, gem, character, owned item and the new all-time best. User name
    // and token are saved without counting.
    ASSERT_EQ(written.Version(), 5);

    // As a new process would: everything built again over the file.
    controller.reset();
    manager.reset();
    // The store goes last because the manager was built on it. The test makes no flush of its own,
    // so the changes must be in the file once the store is destroyed.
    store.reset();
    EXPECT_EQ(FileMode(temp.Path() / Engine::PreferenceStore::FileName), 0600);
    Engine::PreferenceStore reopened(temp.Path());
    LocalPersistentDataManager reopenedManager(reopened);
    reopenedManager.Initialize("tr");
    auto reopenedSteps = std::make_shared<TestSupport::RecordingRemoteSteps>();
    PlayerDataController reopenedController(reopenedSteps);
    reopenedController.Initialize();

    EXPECT_EQ(reopenedController.GetPlayerData(), written);
    EXPECT_EQ(reopenedController.GetCoin(), 120);
    EXPECT_EQ(reopenedController.GetGem(), 4);
    EXPECT_EQ(reopenedController.GetHighScore(), 640);
    EXPECT_EQ(reopenedController.GetSelectedCharacterID(), ItemID::Viking_Rabbit);
    // No event was stored when the run of 640 ended, so that score was put on the waiting list,
    // which must survive the restart too.
    EXPECT_EQ(reopenedManager.GetInvalidScores().size(), 1u);
    EXPECT_EQ(reopenedSteps->Kinds(), std::vector<Kind>{Kind::FetchCurrentEvent});
}

// A missing manager is reported, not fatal: reads answer from a fresh record, and changes neither
// save nor hand on a step.
TEST_F(PlayerDataTest, WithoutAStoreReadsGiveTheFreshRecordAndChangesDoNothing) {
    controller->Initialize();
    StoreRecord(Played());
    steps->Clear();
    // Only the manager goes; the store stays alive so that its untouched record can be read at the
    // end.
    manager.reset();
    ASSERT_EQ(LocalPersistentDataManager::Instance(), nullptr);
    log.Clear();

    EXPECT_EQ(controller->GetCoin(), 0);
    EXPECT_EQ(controller->GetSelectedCharacterID(), ItemID::Tulvermink_Default);
    EXPECT_FALSE(controller->IsCurrentEventValid());
    controller->SetCoin(5);
    controller->AddGem(5);
    controller->SetUsername("x");
    controller->CheckAndSetHighScore(Score(10, kNow));

    EXPECT_TRUE(steps->Steps().empty());
    // One error for each of the seven controller calls above: three reads and four changes.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 7);
    // Read directly from the store, as there is no manager to read through.
    EXPECT_EQ(RecordText::Read<PlayerData>(store->GetString(PersistantKeys::LocalPlayer)).record, Played());
}

// The outlet's answer follows the current controller and the stored selection, without being
// registered again after a change.
TEST_F(PlayerDataTest, TheCharacterReadsItsSelectionThroughTheOutletFromTheLiveController) {
    using Gameplay::Character::CharacterOutlets;
    SelectedCharacterFromPlayerData selected;
    CharacterOutlets::SetSelectedCharacter(&selected);
    StoreRecord(Played());

    // The fixture's controller is already constructed here, but it counts as live only after
    // Initialize. Until then the answer is 1, the fresh record's character, even though the store
    // holds 4.
    EXPECT_EQ(CharacterOutlets::SelectedCharacterID(), 1);  // no live controller yet
    controller->Initialize();
    EXPECT_EQ(CharacterOutlets::SelectedCharacterID(), 4);
    controller->SelectCharacter(ItemID::Vega_Default);
    EXPECT_EQ(CharacterOutlets::SelectedCharacterID(), 7);

    // A newer controller takes over; a destroyed one is none.
    PlayerDataController newer(std::make_shared<TestSupport::RecordingRemoteSteps>());
    newer.Initialize();
    EXPECT_EQ(PlayerDataController::Instance(), &newer);
    // Destroying an older controller must not clear the instance, which by now belongs to the
    // newer one.
    controller.reset();
    EXPECT_EQ(PlayerDataController::Instance(), &newer);
    // The newer controller made no selection itself; it reads 7 from the shared store.
    EXPECT_EQ(CharacterOutlets::SelectedCharacterID(), 7);
    // The outlet was given the address of a local object, so it has to be reset before that object
    // goes out of scope.
    CharacterOutlets::Reset();
}

// A null pointer is refused at construction, so a missing dependency shows up there and not at the
// first change that needs to hand on a step.
TEST(PlayerDataControllerConstruction, NeedsItsRemoteSteps) {
    EXPECT_THROW(PlayerDataController(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace PlayerDataTests
