/*
 * Checks that the local record and the fake backend's copy end up equal, whatever happens to the
 * requests in between. A test makes an account with Account, starts a controller, puts faults on
 * chosen paths and changes the record; Settle then waits for the traffic to end before
 * ExpectConverged compares the two sides. Faults have to be set before the change whose request
 * they should hit. Sign-up, login and play without a backend are covered with the same fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestFixture.h"
#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "engine/task/CancellationSource.h"
#include "engine/core/GameObject.h"

namespace BackendTests {
namespace {

using Fault = TestSupport::FakeBackend::Fault;
using FaultKind = TestSupport::FakeBackend::FaultKind;

// The tests fill in what a kind needs: a delay its ms, a status its code and body, and a hold
// nothing, as it lasts until ReleaseHolds.
Fault MakeFault(FaultKind kind, int status = 500, std::string body = {}, int ms = 0) {
    Fault f;
    f.kind = kind;
    f.status = status;
    f.body = std::move(body);
    f.ms = ms;
    return f;
}

class WireSyncTest : public FakeBackendTest {
protected:
    // A signed-up account whose local record is `record` with the account's token.
    std::string Account(PlayerData record, int backendVersion) {
        // Both sides share the token but have versions of their own, which is how a test chooses a
        // newer, equal or older backend.
        const std::string token = fake.CreateAccount("a@b.c", "pw", "runner", backendVersion);
        record.SetToken(token);
        StoreRecord(record);
        return token;
    }

    // The backend's copy equals the local record in everything the two share but the map.
    void ExpectConverged(const std::string& token) {
        const auto account = fake.FindAccount(token);
        ASSERT_TRUE(account);
        const PlayerData local = Stored();
        const auto& u = account->user;
        EXPECT_EQ(u["coin"], local.Coin());
        EXPECT_EQ(u["gem"], local.Gem());
        EXPECT_EQ(u["version"], local.Version());
        EXPECT_EQ(u["selectedCharacter"], static_cast<int>(local.SelectedCharacter()));
        // Compared as ints and in stored order, so the same items in another order would fail.
        std::vector<int> owned;
        for (auto id : local.PurchasedNonConsumableItems()) owned.push_back(static_cast<int>(id));
        EXPECT_EQ(u["purchasedNonConsumableItems"].get<std::vector<int>>(), owned);
        EXPECT_EQ(u["allTimeHighScoreRes"]["score"], local.AllTimeScoreData().Score());
        EXPECT_EQ(u["weeklyHighScoreRes"]["score"], local.WeeklyScoreData().Score());
    }

    std::vector<nlohmann::json> Bodies(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : fake.Requests())
            if (r.path == path) out.push_back(nlohmann::json::parse(r.body));
        return out;
    }
};

TEST_F(WireSyncTest, ChangesReachTheBackendInTheOrderTheyWereMade) {
    const std::string token = Account(Record("", 0), 0);
    PlayerDataController& c = MakeController();
    ASSERT_TRUE(Settle());
    // Drops the start-up's requests, so the counts below cover the coin changes alone.
    fake.ClearLog();
    fake.AddFault("/setcoins", MakeFault(FaultKind::Hold));
    c.SetCoin(1);
    c.SetCoin(2);
    c.SetCoin(3);
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/setcoins") == 1; }));
    Step(10);
    // The second waits for the first's reply.
    EXPECT_EQ(fake.CountPath("/setcoins"), 1);
    fake.ReleaseHolds();
    // These are set while 2 and 3 still wait in the queue. The bodies must nonetheless read 1, 2,
    // 3 and on to 10, so the amount is fixed at the call and not read when the step's turn comes.
    for (int i = 4; i <= 10; ++i) c.SetCoin(i);
    ASSERT_TRUE(Settle());
    const auto bodies = Bodies("/setcoins");
    ASSERT_EQ(bodies.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bodies[i]["coin"], i + 1);
    ExpectConverged(token);
}

TEST_F(WireSyncTest, TheStartUpPushIsQueuedBehindNothingAndAheadOfLaterChanges) {
    // Local version 7 against the backend's 5 makes the start-up push the whole record, with 7
    // coins. The AddCoin below makes 8, which must arrive as its own setcoins.
    const std::string token = Account(Record("", 7, 7), 5);
    fake.AddFault("/setuser", MakeFault(FaultKind::Hold));
    PlayerDataController& c = MakeController();
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/setuser") == 1; }));
    c.AddCoin(1);
    Step(5);
    fake.ReleaseHolds();
    ASSERT_TRUE(Settle());
    // The push carries the record as stored at the check; the change queued behind it reads the
    // flag, cleared by then, when its turn comes.
    const auto pushes = Bodies("/setuser");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["version"], 7);
    const auto coins = Bodies("/setcoins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["coin"], 8);
    ExpectConverged(token);
    EXPECT_FALSE(c.ShouldUpdateRemoteDataBySendingPlayerData());
}

TEST_F(WireSyncTest, AHeldVersionCheckGivesNoneAfterItsTimeOut) {
    Account(Record("", 3), 9);
    fake.AddFault("/getuser", MakeFault(FaultKind::Hold));
    PlayerDataController& c = MakeController();
    const auto start = std::chrono::steady_clock::now();
    // The version check has a limit of 2 seconds. Settle gets 8, so the wait is ended by the
    // request's own limit and not by the test's.
    ASSERT_TRUE(Settle(8.0));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 6.0);
    // A reply would have made an offer, 9 against 3. Without one the backend counts as neither
    // newer nor older, so nothing is pushed over it.
    EXPECT_FALSE(c.RemoteIsNewer());
    EXPECT_FALSE(c.ShouldUpdateRemoteDataBySendingPlayerData());
    EXPECT_EQ(fake.CountPath("/setuser"), 0);
}

TEST_F(WireSyncTest, AfterAnyFaultTheBackendEndsEqualToTheLocalRecord) {
    // The delay of 5500 ms outlasts the 5-second limit of these requests, so that reply comes too
    // late and counts as a failure.
    const std::vector<Fault> faults = {
        MakeFault(FaultKind::Status, 500, "{}"),   MakeFault(FaultKind::Cut),
        MakeFault(FaultKind::Drop),                MakeFault(FaultKind::Delay, 0, "", 5500),
        MakeFault(FaultKind::Body, 0, R"({"success":false})"), MakeFault(FaultKind::WrongTypes),
        MakeFault(FaultKind::Body, 0, "not json"),
    };
    const std::vector<std::string> paths = {"/setcoins", "/setgems", "/addpurchasednonconsumableitem", "/selectcharacter"};
    for (const Fault& fault : faults) {
        const std::string token = Account(Record("", 0, 10), 0);
        PlayerDataController& c = MakeController();
        ASSERT_TRUE(Settle());
        // The faults do not hit each path in turn: once setcoins has failed, the gem step goes as
        // setuser, which has no fault. The item step then goes alone and fails, and the character
        // follows as setuser.
        for (const auto& path : paths) fake.AddFault(path, fault);
        c.AddCoin(5);
        c.AddGem(2);
        c.AddNonConsumablePurchasedItemID(NonConsumableItemID::Viking_Default);
        c.SelectCharacter(NonConsumableItemID::Viking_Default);
        ASSERT_TRUE(Settle(20.0));
        fake.ClearFaults();
        c.AddCoin(1);  // a final success
        ASSERT_TRUE(Settle());
        ExpectConverged(token);
        // 10 + 5 + 1 = 16. Requests carry the resulting amount and not the difference, so a lost
        // or repeated one cannot shift the sum.
        EXPECT_EQ(fake.FindAccount(token)->user["coin"], 16);
    }
}

TEST_F(WireSyncTest, OldStepsNeverReachTheNextAccount) {
    const std::string a = Account(Record("", 0, 50), 0);
    const std::string b = fake.CreateAccount("b@b.c", "pw", "other", 6);
    PlayerDataController& c = MakeController();
    ASSERT_TRUE(Settle());
    fake.AddFault("/setcoins", MakeFault(FaultKind::Hold));
    // The coin request is held at the backend and the character step waits behind it, so the
    // switch of account meets one open request and one queued step.
    c.SetCoin(60);
    c.SelectCharacter(NonConsumableItemID::Vega_Default);
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/setcoins") == 1; }));

    auto* applier = Engine::GameObject::Create("Applier")->AddComponent<NewRemoteDataApplier>();
    applier->Initialize();
    // Version 6 equals that of account b, so the switch gives no reason for a push. The 999 coins
    // stay local, and b's 0 would give away a step that leaked into it.
    Data::GetUserResData other;
    other.SetVersion(6);
    other.SetCoin(999);
    applier->ApplyNewPlayerData(b, std::optional<Data::GetUserResData>{other});
    fake.ReleaseHolds();
    ASSERT_TRUE(Settle());
    for (const auto& r : fake.Requests()) {
        if (r.path == "/setcoins" || r.path == "/selectcharacter") {
            EXPECT_EQ(nlohmann::json::parse(r.body)["token"], a);
        }
    }
    EXPECT_EQ(fake.FindAccount(b)->user["version"], 6);
    EXPECT_EQ(fake.FindAccount(b)->user["coin"], 0);
    // The held request had reached the backend before the switch, so it still counts for account
    // a.
    EXPECT_EQ(fake.FindAccount(a)->user["coin"], 60);
}

TEST_F(WireSyncTest, ARestartMidQueuePushesTheWholeRecordOnce) {
    const std::string token = Account(Record("", 0), 0);
    PlayerDataController& c = MakeController();
    ASSERT_TRUE(Settle());
    fake.AddFault("/setcoins", MakeFault(FaultKind::Hold), true);
    c.SetCoin(5);
    c.SetCoin(6);
    c.SetGem(1);
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/setcoins") == 1; }));
    // A restart: the store flushed as a window close does, everything of the old process gone
    // (open requests cancelled, waiting steps dropped), a new start-up on the same folder.
    controller.reset();
    // The manager was built on *store, so it goes before the store does.
    manager.reset();
    store->Flush();
    store.reset();
    Engine::Application::ResetForTests();
    fake.ClearFaults();
    fake.ReleaseHolds();
    fake.ClearLog();
    store = std::make_unique<Engine::PreferenceStore>(temp.Path());
    manager = std::make_unique<LocalPersistentDataManager>(*store);
    manager->Initialize("en");
    Engine::Time::SetClock(&clock);
    RegisterBackend(fake.BaseUrl());
    MakeController();
    ASSERT_TRUE(Settle());
    // Three changes took the local record to version 3, while the backend has seen the held one at
    // most. It is older either way, and a single setuser brings 6 coins and 1 gem together.
    EXPECT_EQ(fake.CountPath("/setuser"), 1);
    ExpectConverged(token);
}

TEST_F(WireSyncTest, SignUpLoginAndSecretsStayOutOfTheLog) {
    StoreRecord(Record("", 12, 120));
    PlayerDataController& c = MakeController();
    auto signIn = std::make_shared<SignInService>();
    signIn->Initialize();
    auto s = signIn->SignInNormal("me@x.y", "s3cret-pw", "Runner", {}, 5);
    ASSERT_TRUE(TestSupport::RunUntil([&] { return s.IsCompleted(); }));
    const Data::SignInResData reply = s.Result();
    ASSERT_FALSE(reply.ErrorComm());
    c.SetToken(reply.Token());
    c.SetUsername("Runner");
    c.AddCoin(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.FindAccount(reply.Token())->user["coin"], 123);

    struct Row {
        const char* email;
        const char* password;
        std::optional<Fault> fault;
        bool connection;
        std::string code;
    };
    // A wrong password gives a code and no connection error, a dropped connection the reverse, and
    // a 500 neither, though ErrorComm is set for the three of them. The last row, with no fault
    // and no code, is the login that works.
    const Row rows[] = {
        {"me@x.y", "wrong", std::nullopt, false, "INVALID"},
        {"me@x.y", "s3cret-pw", MakeFault(FaultKind::Drop), true, ""},
        {"me@x.y", "s3cret-pw", MakeFault(FaultKind::Status, 500, "{}"), false, ""},
        {"me@x.y", "s3cret-pw", std::nullopt, false, ""},
    };
    for (const Row& row : rows) {
        auto login = std::make_shared<LoginService>();
        login->Initialize();
        if (row.fault) fake.AddFault("/login", *row.fault);
        auto l = login->LoginNormal(row.email, row.password, {}, 5);
        ASSERT_TRUE(TestSupport::RunUntil([&] { return l.IsCompleted(); }));
        const Data::LoginResData r = l.Result();
        if (!row.fault && row.code.empty()) {
            EXPECT_FALSE(r.ErrorComm());
            EXPECT_EQ(r.Token(), reply.Token());
            continue;
        }
        ASSERT_TRUE(r.ErrorComm());
        EXPECT_EQ(r.ErrorComm()->ConnectionError(), row.connection);
        EXPECT_EQ(r.ErrorComm()->Errors().Password(), row.code);
    }
    // The log has not been cleared since the sign-up, so the failed logins are covered too. A
    // brace would mean that a JSON body had been written out.
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.text.find(reply.Token()), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("s3cret"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find('{'), std::string::npos) << e.text;
    }
}

TEST_F(WireSyncTest, OfflineWithAnEmptyAddressOpensNoSocket) {
    // Cleared before the empty address is registered, so that messages from the set-up do not
    // count.
    log.Clear();
    RegisterBackend("");
    StoreRecord(Record("", 0, 5));
    PlayerDataController& c = MakeController();
    c.AddCoin(10);
    c.AddNonConsumablePurchasedItemID(NonConsumableItemID::Viking_Default);
    Step(5);
    EXPECT_TRUE(fake.Requests().empty());
    EXPECT_EQ(Engine::HttpClient::OpenCount(), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(Stored().Coin(), 15);
}

}  // namespace
}  // namespace BackendTests

namespace BackendTests {
namespace {

TEST_F(WireSyncTest, GameServiceSignUpAndLogin) {
    StoreRecord(Record("", 2, 30));
    MakeController();
    auto signIn = std::make_shared<SignInService>();
    signIn->Initialize();
    auto s = signIn->SignInGoogle("gp-7", "Runner", {}, 5);
    ASSERT_TRUE(TestSupport::RunUntil([&] { return s.IsCompleted(); }));
    const Data::SignInResData created = s.Result();
    ASSERT_FALSE(created.ErrorComm());
    // Nothing changed the record after the sign-up, so the 30 coins came with the sign-up request
    // itself.
    EXPECT_EQ(fake.FindAccount(created.Token())->user["coin"], 30);

    // The unknown id is refused with a code in the id's own field; the known one returns the token
    // from the sign-up together with the account's data.
    for (const std::string id : {"gp-unknown", "gp-7"}) {
        auto login = std::make_shared<LoginService>();
        login->Initialize();
        auto l = login->LoginGoogle(id, {}, 5);
        ASSERT_TRUE(TestSupport::RunUntil([&] { return l.IsCompleted(); }));
        const Data::LoginResData r = l.Result();
        if (id == "gp-7") {
            ASSERT_FALSE(r.ErrorComm());
            EXPECT_EQ(r.Token(), created.Token());
            EXPECT_EQ(r.ToGetUserResData().Coin(), 30);
        } else {
            ASSERT_TRUE(r.ErrorComm());
            EXPECT_EQ(r.ErrorComm()->Errors().GooglePlayID(), "INVALID");
        }
    }
}

TEST_F(WireSyncTest, DownRefusesAndUpServesAgainWithTheAccountsKept) {
    const std::string token = Account(Record("", 0), 0);
    PlayerDataController& c = MakeController();
    ASSERT_TRUE(Settle());
    fake.Down();
    c.SetCoin(4);
    ASSERT_TRUE(Settle());
    // The failed step raises the flag, and with nothing queued behind it the flag stays up until
    // the next change.
    EXPECT_TRUE(c.ShouldUpdateRemoteDataBySendingPlayerData());
    fake.Up();
    // With the flag up this change goes out as a whole-record push, whose success clears it.
    c.SetCoin(5);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(c.ShouldUpdateRemoteDataBySendingPlayerData());
    ExpectConverged(token);
}

}  // namespace
}  // namespace BackendTests
