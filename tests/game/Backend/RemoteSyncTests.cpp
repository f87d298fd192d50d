/*
 * Checks, against scripted replies, how the player record and the current event are kept in step
 * with the backend. A test stores a record, scripts the replies, makes a controller to play the
 * start-up, then steps frames so that queued requests go out and their replies are read. The local
 * record has to be stored before the controller is made, since the start-up check compares it.
 * Results are read from the controller's flags, the requests the transport recorded, and the event
 * held by the manager.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestFixture.h"
#include "General/TaskQueue.h"
#include "engine/task/Waits.h"

namespace BackendTests {
namespace {

const char* kOk = R"({"success":true})";
const char* kNo = R"({"success":false})";

std::string User(int version, int coin = 0) {
    return R"({"version":)" + std::to_string(version) + R"(,"username":"u","name":"","surname":"",)"
           R"("weeklyHighScoreRes":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},)"
           R"("allTimeHighScoreRes":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},)"
           R"("coin":)" + std::to_string(coin) + R"(,"gem":0,"selectedCharacter":1,"purchasedNonConsumableItems":[1,9],"selectedMap":9})";
}

nlohmann::json Body(const ScriptedTransport::Recorded& r) { return nlohmann::json::parse(r.body); }

class TaskQueueTest : public ScriptedBackendTest {};

// Marks its start and its end, so overlapping steps would show in the order: id 2 writes 20, waits
// its frames, then writes 21. The task keeps the raw pointer, so `order` must outlive it.
Engine::Task<void> Sleep(int frames, std::vector<int>* order, int id) {
    order->push_back(id * 10);
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
    order->push_back(id * 10 + 1);
}

TEST_F(TaskQueueTest, StepsRunOneAtATimeInCallOrderAndAFailureDoesNotStopThem) {
    General::TaskQueue queue;
    std::vector<int> order;
    queue.Enqueue([&] { return Sleep(5, &order, 1); }).Forget();
    // Started inside the call on an idle queue.
    EXPECT_EQ(order, std::vector<int>{10});
    // With no co_await in its body this lambda is an ordinary function, so it throws before there
    // is a task to wait for. The queue has to survive that too.
    queue.Enqueue([]() -> Engine::Task<void> { throw std::runtime_error("generator failed"); }).Forget();
    queue.Enqueue([&] { return Sleep(1, &order, 2); }).Forget();
    queue.Enqueue([&] { return Sleep(1, &order, 3); }).Forget();
    Step(20);
    EXPECT_EQ(order, (std::vector<int>{10, 11, 20, 21, 30, 31}));
    EXPECT_TRUE(log.Contains("generator failed"));
}

class RemoteSyncTest : public ScriptedBackendTest {};

TEST_F(RemoteSyncTest, VersionCheckTable) {
    struct Row {
        const char* name;
        const char* token;
        int local;
        std::string reply;
        bool offer;
        bool pushed;
    };
    const Row rows[] = {
        {"backend newer", "tok-1", 5, User(7), true, false},
        {"backend older", "tok-1", 7, User(5), false, true},
        {"equal", "tok-1", 5, User(5), false, false},
        {"reply without version", "tok-1", 5, "{}", false, false},
        {"guest", "", 5, User(7), false, false},
    };
    for (const Row& row : rows) {
        // A new transport per row keeps one row's requests out of the next row's counts.
        // SetTransport takes ownership, so the raw pointer is fetched again.
        Engine::HttpClient::SetTransport(std::make_unique<ScriptedTransport>());
        transport = static_cast<ScriptedTransport*>(&Engine::HttpClient::Transport());
        StoreRecord(Record(row.token, row.local, 40));
        Reply("getuser", 200, row.reply);
        Reply("setuser", 200, kOk, 2);
        Reply("getcurrentevent", 404, "");
        PlayerDataController& c = MakeController();
        Step(2);
        EXPECT_EQ(c.RemoteIsNewer(), row.offer) << row.name;
        if (row.pushed) {
            EXPECT_TRUE(c.ShouldUpdateRemoteDataBySendingPlayerData()) << row.name;
        }
        Step(4);
        int getuser = 0, setuser = 0;
        for (const auto& r : transport->Requests()) {
            if (r.url.ends_with("getuser")) {
                ++getuser;
                EXPECT_EQ(r.timeoutSeconds, 2);
            }
            if (r.url.ends_with("setuser")) {
                ++setuser;
                // The push sends the local record: version 7 and 40 coins in the older row, where
                // the backend's reply had version 5 and 0 coins.
                EXPECT_EQ(Body(r)["version"], row.local) << row.name;
                EXPECT_EQ(Body(r)["coin"], 40) << row.name;
            }
        }
        EXPECT_EQ(getuser, std::string(row.token).empty() ? 0 : 1) << row.name;
        EXPECT_EQ(setuser, row.pushed ? 1 : 0) << row.name;
        EXPECT_FALSE(c.ShouldUpdateRemoteDataBySendingPlayerData()) << row.name;
        // RemoteIsOlder keeps the verdict of the start-up check even after the push has succeeded;
        // the flag checked above is what gets cleared.
        EXPECT_EQ(c.RemoteIsOlder(), row.pushed) << row.name;
    }
}

TEST_F(RemoteSyncTest, AStaleOfferReadsNoneOnceTheRecordChanged) {
    StoreRecord(Record("tok-1", 5));
    Reply("getuser", 200, User(7));
    PlayerDataController& c = MakeController();
    Step(2);
    ASSERT_TRUE(c.RemoteIsNewer());
    EXPECT_EQ(c.NewRemotePlayerData()->Version(), 7);
    // A change raises the version by one, so the local record is at 6, still below 7. The offer
    // goes because the record is no longer the one that was compared, not because the versions
    // have met.
    c.AddCoin(1);
    EXPECT_FALSE(c.RemoteIsNewer());
    EXPECT_FALSE(c.NewRemotePlayerData().has_value());
}

TEST_F(RemoteSyncTest, AFailedStepTurnsTheNextIntoAWholeRecordPushUntilOneSucceeds) {
    StoreRecord(Record("tok-1", 0));
    Reply("getuser", 200, User(0));
    PlayerDataController& c = MakeController();
    Step(2);
    transport = static_cast<ScriptedTransport*>(&Engine::HttpClient::Transport());
    const std::size_t before = transport->Requests().size();
    Reply("setcoins", 500, kOk);
    Reply("setuser", 200, kOk);
    Reply("setgems", 200, kNo);
    Reply("setuser", 200, kOk);
    // What a step sends is decided at its turn. Coins fail with a 500, so the character goes as
    // setuser, which succeeds; gems then go alone and fail, since success false in a 200 counts as
    // a failure, so the map goes as setuser.
    c.SetCoin(10);
    c.SelectCharacter(NonConsumableItemID::Viking_Default);
    c.SetGem(3);  // queued before the push clears the flag: single field again
    c.SelectMap(NonConsumableItemID::Map_Castle);
    Step(20);
    std::vector<std::string> paths = Paths();
    paths.erase(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(paths, (std::vector<std::string>{"setcoins", "setuser", "setgems", "setuser"}));
    for (const auto& r : transport->Requests())
        EXPECT_EQ(r.timeoutSeconds, r.url.ends_with("getuser") ? 2 : 5) << r.url;
    const auto& last = transport->Requests().back();
    // The character was chosen two changes earlier, yet this push carries it; four changes from
    // version 0 give version 4.
    EXPECT_EQ(Body(last)["selectedCharacter"], 4);
    EXPECT_EQ(Body(last)["version"], 4);
    EXPECT_EQ(Body(last)["token"], "tok-1");
    EXPECT_FALSE(c.ShouldUpdateRemoteDataBySendingPlayerData());
}

TEST_F(RemoteSyncTest, AGuestsStepsGoWithAnEmptyToken) {
    StoreRecord(Record("", 0));
    MakeController().SetCoin(5);
    // No frame has been stepped: on an idle queue the request is recorded inside SetCoin itself.
    ASSERT_FALSE(transport->Requests().empty());
    EXPECT_EQ(Body(transport->Requests().back())["token"], "");
    EXPECT_EQ(Paths().back(), "setcoins");
}

TEST_F(RemoteSyncTest, AnEventReplyWithoutARealWindowKeepsTheStoredEvent) {
    Data::CurrentEvent stored;
    stored.SetId("kept");
    stored.SetStartDate(Engine::DateTime::FromTicks(kNow - kHour));
    stored.SetEndDate(Engine::DateTime::FromTicks(kNow - 1));  // ended: start-up fetches again
    manager->SetCurrentEvent(stored);
    const std::string same = std::to_string(kNow + kHour);
    // No dates, a window that starts and ends at the same tick, and unreadable text: none may
    // replace the stored event. A new controller per reply repeats the start-up fetch.
    for (const std::string& reply : {std::string("{}"), R"({"id":"x","startDate":)" + same + R"(,"endDate":)" + same + "}",
                                     std::string("not json")}) {
        Reply("getcurrentevent", 200, reply);
        MakeController();
        Step(2);
        ASSERT_TRUE(manager->GetCurrentEvent());
        EXPECT_EQ(manager->GetCurrentEvent()->Id(), "kept") << reply;
    }
    Reply("getcurrentevent", 200, R"({"id":"new","startDate":)" + std::to_string(kNow) + R"(,"endDate":)" + same + "}");
    MakeController();
    Step(2);
    EXPECT_EQ(manager->GetCurrentEvent()->Id(), "new");
}

}  // namespace
}  // namespace BackendTests
