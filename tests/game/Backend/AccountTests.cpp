/*
 * Runs login, sign-up, the ban check and the change to another account's record against scripted
 * replies, one frame at a time. A test queues its replies first, makes the call, advances frames
 * with Step, and then reads the finished task, the recorded requests, the stored record or the
 * log. Login and sign-up share one table of replies, because the two services must judge a reply
 * alike. The applier tests put counters in place of scene changes, so a restart of the game is
 * seen as numbers. Those tests store a record before they build the controller and the applier.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestFixture.h"
#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "Services/Account/UserBanControl.h"
#include "engine/core/GameObject.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/Tasks.h"
#include "engine/task/Waits.h"

namespace BackendTests {
namespace {

// One value for the flags a reply's error object can carry, so that a table row can name what it
// expects.
enum class Outcome { Success, InProgress, Connection, Unknown, Errors };

// Works for the results of both services, as long as they offer ErrorComm(). The first flag that
// is set wins, so the order of the checks decides when several are set. Errors is what remains
// when an error object is present but none of the three flags is, which is how a reply with field
// errors appears.
template <class Res>
Outcome OutcomeOf(const Res& r) {
    if (!r.ErrorComm()) return Outcome::Success;
    const auto& e = *r.ErrorComm();
    if (e.RequestInProgress()) return Outcome::InProgress;
    if (e.ConnectionError()) return Outcome::Connection;
    if (e.HasUnknownError()) return Outcome::Unknown;
    return Outcome::Errors;
}

class LoginTest : public ScriptedBackendTest {};

// Every row goes through login and sign-up with the same reply, and both must reach the same
// outcome.
TEST_F(LoginTest, OutcomesOfLoginAndSignUp) {
    struct Row {
        const char* name;
        HttpOutcome outcome;
        long status;
        const char* text;
        Outcome expected;
    };
    // The status alone does not decide. A 200 still fails when the token is absent, empty or not a
    // string, and a 400 gives field errors only if its body can be parsed. No status and a
    // time-out both count as a connection error, while a reply that was cut is Unknown although it
    // carries 200.
    const Row rows[] = {
        {"success", HttpOutcome::Completed, 200, R"({"token":"tok-9","version":3})", Outcome::Success},
        {"any 2xx", HttpOutcome::Completed, 201, R"({"token":"tok-9"})", Outcome::Success},
        {"400 errors", HttpOutcome::Completed, 400, R"({"errors":{"password":"INVALID"}})", Outcome::Errors},
        {"400 broken", HttpOutcome::Completed, 400, "{oops", Outcome::Unknown},
        {"refused", HttpOutcome::NoStatus, 0, "", Outcome::Connection},
        {"timed out", HttpOutcome::TimedOut, 0, "", Outcome::Connection},
        {"500", HttpOutcome::Completed, 500, "{}", Outcome::Unknown},
        {"302", HttpOutcome::Completed, 302, "", Outcome::Unknown},
        {"2xx empty", HttpOutcome::Completed, 200, "", Outcome::Unknown},
        {"2xx without token", HttpOutcome::Completed, 200, "{}", Outcome::Unknown},
        {"2xx empty token", HttpOutcome::Completed, 200, R"({"token":""})", Outcome::Unknown},
        {"2xx wrong types", HttpOutcome::Completed, 200, R"({"token":1})", Outcome::Unknown},
        {"cut", HttpOutcome::Cut, 200, "", Outcome::Unknown},
    };
    for (const Row& row : rows) {
        // New services for each row, because a success leaves the request flag raised and a reused
        // service would then refuse the next row as InProgress.
        auto login = std::make_shared<LoginService>();
        login->Initialize();
        auto signIn = std::make_shared<SignInService>();
        signIn->Initialize();
        Reply("login", row.status, row.text, 1, row.outcome);
        Reply("signin", row.status, row.text, 1, row.outcome);
        auto l = login->LoginNormal("a@b.c", "pw", {}, 5);
        auto s = signIn->SignInNormal("a@b.c", "pw", "name", {}, 5);
        // The replies are due after one frame, and both tasks must be finished by the second.
        Step(2);
        ASSERT_TRUE(l.IsCompleted() && s.IsCompleted()) << row.name;
        const auto lr = l.Result();
        const auto sr = s.Result();
        EXPECT_EQ(OutcomeOf(lr), row.expected) << row.name;
        EXPECT_EQ(OutcomeOf(sr), row.expected) << row.name;
        const bool success = row.expected == Outcome::Success;
        // The flag stays up after a success and drops after a failure, so a failed attempt can be
        // repeated on the same service. The new user likewise exists only after a success.
        EXPECT_EQ(login->RequestInProgress(), success) << row.name;
        EXPECT_EQ(signIn->RequestInProgress(), success) << row.name;
        EXPECT_EQ(login->NewUser().has_value(), success) << row.name;
        if (row.expected == Outcome::Errors) {
            // The text comes through unchanged from the reply's "password" entry, and neither of
            // the general error flags may be raised beside it.
            EXPECT_EQ(lr.ErrorComm()->Errors().Password(), "INVALID");
            EXPECT_FALSE(lr.ErrorComm()->HasUnknownError() || lr.ErrorComm()->ConnectionError());
        }
    }
}

// The refused second call must not disturb the first one, which keeps its own request and its own
// time-out until it is cancelled.
TEST_F(LoginTest, OneRequestAtATimeAndCancelIsAnUnknownErrorNextFrame) {
    auto login = std::make_shared<LoginService>();
    login->Initialize();
    Engine::CancellationSource cancel;
    auto first = login->LoginNormal("a@b.c", "pw", cancel.Token(), 7);
    auto second = login->LoginNormal("a@b.c", "pw", {}, 5);
    // There is no Step before this, so the refusal has to be complete when the call returns. The
    // single recorded request belongs to the first call.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(OutcomeOf(second.Result()), Outcome::InProgress);
    ASSERT_EQ(transport->Requests().size(), 1u);
    EXPECT_EQ(transport->Requests()[0].timeoutSeconds, 7);  // the caller's
    Step();
    // The cancel is seen one Step later: the task ends as Unknown, the service is free again and
    // the transport holds no open request.
    cancel.Cancel();
    Step();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(OutcomeOf(first.Result()), Outcome::Unknown);
    EXPECT_FALSE(login->RequestInProgress());
    EXPECT_EQ(transport->OpenCount(), 0u);
}

// A guest's progress must reach the new account in the sign-up request itself, so the whole body
// is compared as text, including the order of its keys.
TEST_F(LoginTest, AGuestSignUpCarriesTheWholeRecord) {
    PlayerData guest = Record("", 12, 120);
    // The order matters here: the list is sent as it was set, so these three items become [1,9,4]
    // in the body and are not sorted.
    guest.SetPurchasedNonConsumableItems({NonConsumableItemID::Tulvermink_Default, NonConsumableItemID::Map_Default,
                                          NonConsumableItemID::Viking_Default});
    guest.SetSelectedCharacter(NonConsumableItemID::Viking_Default);
    guest.SetGem(4);
    StoreRecord(guest);
    MakeController();
    auto signIn = std::make_shared<SignInService>();
    signIn->Initialize();
    auto s = signIn->SignInNormal("a@b.c", "hunter2", "Runner", {}, 5);
    // The sign-up is the latest request. Building the controller may already have recorded others,
    // so the first entry would not be reliable.
    const auto& r = transport->Requests().back();
    EXPECT_TRUE(r.url.ends_with("/signin"));
    EXPECT_EQ(r.body,
              R"({"username":"Runner","version":12,)"
              R"("weeklyHighScore":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},)"
              R"("allTimeHighScore":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},)"
              R"("coin":120,"gem":4,"selectedCharacter":4,"purchasedNonConsumableItems":[1,9,4],"selectedMap":9,)"
              R"("email":"a@b.c","password":"hunter2"})");
}

// Keeps every notice it is given, so the size of the list tells both whether the notice was shown
// and whether it was shown twice.
struct RecordingBanPanel : IBanPanel {
    std::vector<BanPanelData> shown;
    void InitializeScreen(const BanPanelData& data) override { shown.push_back(data); }
};

class BanTest : public ScriptedBackendTest {};

TEST_F(BanTest, TheNoticeShowsOnlyForABanReply) {
    // The clock is three hours ahead of UTC because the expiry is measured against local time.
    // With an expiry of local + 1 h the time left must be 1 h; measured from UTC it would come out
    // as 4 h.
    clock = Engine::ManualClock(kNow, 3 * kHour);
    const std::int64_t local = kNow + 3 * kHour;
    struct Row {
        const char* name;
        long status;
        std::string text;
        bool shown;
        std::int64_t left;
    };
    // In the raw string the \n stays a two-character JSON escape, and parsing turns it into a real
    // line break. The panel must receive that break, while the log must show a space, so that a
    // reason cannot start a log line of its own.
    const auto ban = [](std::int64_t expiry) {
        return R"({"isBanned":true,"reason":"cheat\nfake line","banExpireTime":)" + std::to_string(expiry) + "}";
    };
    // A ban that has ended is still shown, with a negative time left. The 500 row carries a valid
    // ban body and must show nothing, so the status is checked as well as the text.
    const Row rows[] = {
        {"an hour left", 200, ban(local + kHour), true, kHour},
        {"ended", 200, ban(local - kHour), true, -kHour},
        {"not banned", 200, R"({"isBanned":false,"reason":"","banExpireTime":0})", false, 0},
        {"500", 500, ban(local + kHour), false, 0},
        {"broken", 200, "{", false, 0},
    };
    for (const Row& row : rows) {
        // The rows share one log. Without clearing it, the "banned" entries of the first two rows
        // would still be there when the later rows check that there are none.
        log.Clear();
        StoreRecord(Record("", 0));
        MakeController();
        Reply("userbaninfo", row.status, row.text);
        RecordingBanPanel panel;
        auto* go = Engine::GameObject::Create("Ban");
        auto* control = go->AddComponent<UserBanControl>();
        auto* panelObject = Engine::GameObject::Create("BanPanel");
        // Starts inactive, so finding it active later proves that the ban check switched it on.
        panelObject->SetActive(false);
        control->SetBanPanel(&panel, panelObject);
        auto task = control->Initialize();
        // Parsed before comparing, so spacing does not matter. A guest has an empty token, and the
        // request is sent with it all the same.
        EXPECT_EQ(nlohmann::json::parse(transport->Requests().back().body), nlohmann::json({{"token", ""}}));
        EXPECT_EQ(transport->Requests().back().timeoutSeconds, 2);
        Step(2);
        ASSERT_TRUE(task.IsCompleted()) << row.name;
        ASSERT_EQ(panel.shown.size(), row.shown ? 1u : 0u) << row.name;
        if (row.shown) {
            EXPECT_EQ(panel.shown[0].BanTime, row.left) << row.name;
            EXPECT_EQ(panel.shown[0].Reason, "cheat\nfake line");
            EXPECT_TRUE(panelObject->activeSelf());
            EXPECT_EQ(log.Count("User is banned. Reason: cheat fake line"), 1);
            EXPECT_EQ(log.CountContaining("Ban expire time: "), 1);
        } else {
            EXPECT_TRUE(log.Entries().empty() || !log.Contains("banned")) << row.name;
        }
    }
}

// An expiry comes from the server and may be any 64-bit number, so it is clamped before use. A
// value of -1 becomes tick 0, the first moment of year 1, and INT64_MAX becomes the last second of
// year 9999.
TEST(BanTime, ExpiryIsClampedToTheRangeOfDates) {
    EXPECT_EQ(UserBanControl::ExpiryText(-1), "0001-01-01 00:00:00");
    EXPECT_EQ(UserBanControl::ExpiryText(INT64_MAX), "9999-12-31 23:59:59");
    EXPECT_EQ(UserBanControl::ExpiryText(Engine::DateTime::UnixEpochTicks), "1970-01-01 00:00:00");
    // The clamp comes before the subtraction. INT64_MAX is cut to the last tick of year 9999 and
    // less 0 stays there; -1 is raised to 0, and 0 - kNow gives -kNow.
    EXPECT_EQ(UserBanControl::BanTimeLeft(INT64_MAX, 0), 3'155'378'975'999'999'999LL);
    EXPECT_EQ(UserBanControl::BanTimeLeft(-1, kNow), -kNow);
}

class ApplierTest : public ScriptedBackendTest {
protected:
    // Initialize registers the component as the singleton, and SetScenes then points the applier
    // at the counting scenes. Call it after MakeController, as the tests here do.
    NewRemoteDataApplier& MakeApplier() {
        auto* a = Engine::GameObject::Create("Applier")->AddComponent<NewRemoteDataApplier>();
        a->Initialize();
        NewRemoteDataApplier::SetScenes(&scenes);
        return *a;
    }
    RecordingScenes scenes;
};

// A logout is a change to an empty token with a new empty record. The second call arrives while
// the first is still running and must be ignored, which is why each counter stands at 1
// afterwards.
TEST_F(ApplierTest, LogoutStoresAFreshGuestRecordAndRunsStartUpOnce) {
    PlayerData a = Record("tok-A", 8, 300);
    StoreRecord(a);
    // Sets up state of both kinds: the finished tutorial belongs to the device and must survive,
    // while the saved event date and the waiting score belong to the old account and must go.
    manager->SetTutorialCompleted();
    manager->SetLastSavedEventScoreData(Engine::DateTime::FromTicks(kNow));
    Data::ScoreData waiting;
    waiting.SetScore(5);
    manager->AddInvalidScoreData(waiting);
    MakeController();
    NewRemoteDataApplier& applier = MakeApplier();
    applier.ApplyNewPlayerData("", PlayerDataController::GetNewEmptyPlayerData());
    applier.ApplyNewPlayerData("", PlayerDataController::GetNewEmptyPlayerData());  // a double Yes
    // Enough frames for the change to end, including the one frame for which the counted start-up
    // keeps its task open.
    Step(3);
    EXPECT_EQ(scenes.catches, 1);
    EXPECT_EQ(scenes.covers, 1);
    EXPECT_EQ(scenes.loads, 1);
    EXPECT_EQ(scenes.reruns, 1);
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.Token(), "");
    EXPECT_EQ(stored.Coin(), 0);
    // A fresh guest is not left with an empty list: the default character and the default map are
    // owned from the start.
    EXPECT_EQ(stored.PurchasedNonConsumableItems(),
              (std::vector<NonConsumableItemID>{NonConsumableItemID::Tulvermink_Default, NonConsumableItemID::Map_Default}));
    EXPECT_TRUE(manager->IsTutorialCompleted());
    EXPECT_EQ(manager->GetLastSavedEventScoreData().Ticks(), 0);
    EXPECT_TRUE(manager->GetInvalidScores().empty());
    // Done: the next change works.
    EXPECT_FALSE(applier.Applying());
    applier.ApplyNewPlayerData("", PlayerDataController::GetNewEmptyPlayerData());
    Step(3);
    EXPECT_EQ(scenes.reruns, 2);
}

// Covers repeated setup, a rival applier, an empty offer and absent scene parts. In none of these
// cases may the applier stay stuck in its applying state or lose the singleton.
TEST_F(ApplierTest, MissingPiecesAndASecondApplier) {
    StoreRecord(Record("tok-A", 1));
    MakeController();
    NewRemoteDataApplier& applier = MakeApplier();
    applier.Initialize();  // a re-run: silent
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    auto* second = Engine::GameObject::Create("Second")->AddComponent<NewRemoteDataApplier>();
    second->Initialize();
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);
    EXPECT_EQ(NewRemoteDataApplier::Instance(), &applier);

    applier.ApplyNewPlayerData("tok-B", std::optional<Data::GetUserResData>{});
    EXPECT_EQ(Stored().Token(), "tok-A");  // an offer that is gone changes nothing
    // Both scene calls now return false without running their callbacks. The new record must be
    // stored all the same, start-up must not run again, and the applier must become free for the
    // next change.
    scenes.hasLoadingPanel = false;
    scenes.hasTransition = false;
    Data::GetUserResData b;
    b.SetVersion(4);
    applier.ApplyNewPlayerData("tok-B", std::optional<Data::GetUserResData>{b});
    Step(2);
    EXPECT_EQ(Stored().Token(), "tok-B");
    EXPECT_EQ(Stored().Version(), 4);
    EXPECT_EQ(scenes.reruns, 0);
    EXPECT_TRUE(log.Contains("There is no scene transition controller"));
    EXPECT_FALSE(applier.Applying());
}

}  // namespace
}  // namespace BackendTests

namespace BackendTests {
namespace {

// The event window runs from 10 h before kNow to 10 h after it. The old account's best and its
// waiting score lie 20 h back, outside the window, and the new account brings a best of its own.
TEST_F(ApplierTest, EventKeysFollowTheAccount) {
    Data::CurrentEvent event;
    event.SetId("week");
    event.SetStartDate(Engine::DateTime::FromTicks(kNow - 10 * kHour));
    event.SetEndDate(Engine::DateTime::FromTicks(kNow + 10 * kHour));
    manager->SetCurrentEvent(event);
    StoreRecord(Record("tok-A", 3));
    // A best from an earlier event: outside this window.
    manager->SetLastSavedEventScoreData(Engine::DateTime::FromTicks(kNow - 20 * kHour));
    Data::ScoreData waiting;
    waiting.SetScore(50);
    waiting.SetDate(Engine::DateTime::FromTicks(kNow - 20 * kHour));
    manager->AddInvalidScoreData(waiting);
    PlayerDataController& c = MakeController();
    NewRemoteDataApplier& applier = MakeApplier();

    Data::GetUserResData b;
    b.SetVersion(9);
    Data::ScoreResData best;
    best.SetScore(500);
    // Five hours back is inside the window, so this date must replace the saved event date.
    best.SetDate(Engine::DateTime::FromTicks(kNow - 5 * kHour));
    b.SetWeeklyHighScoreRes(best);
    applier.ApplyNewPlayerData("tok-B", std::optional<Data::GetUserResData>{b});
    Step(3);
    EXPECT_EQ(manager->GetLastSavedEventScoreData().Ticks(), kNow - 5 * kHour);
    EXPECT_TRUE(manager->GetInvalidScores().empty());

    // This run is inside the window too, but its 300 is below the 500 that came with the account,
    // so the weekly score stays at 500. Had the remote best been dropped, 300 would have been
    // stored.
    Data::ScoreData run;
    run.SetScore(300);
    run.SetDate(Engine::DateTime::FromTicks(kNow - kHour));
    PlayerDataController::Instance()->CheckAndSetHighScore(run);
    EXPECT_EQ(Stored().WeeklyScoreData().Score(), 500);
    (void)c;
}

}  // namespace
}  // namespace BackendTests
