/*
 * Drives the leaderboard panel against a fake backend and compares the rows it shows with the
 * reply it was sent. Each test sets the player and the reply, opens the board, waits for the
 * loading circle to go, and reads the rows as short strings. Held replies let tests look at the
 * board while a request is open, and answer it after the board was closed or destroyed. The last
 * test covers the texts of the board and the ticket panel instead.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LeaderboardTestFixture.h"
#include "engine/io/AssetPaths.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace LeaderboardTests {
namespace {

using BackendTests::kHour;
using BackendTests::kNow;
using TestSupport::FakeBackend;

// In the unit of kHour, so it can be added to kNow directly.
constexpr std::int64_t kDay = 24 * kHour;

// A reply of `scores` in the order given, the names "P<index>".
std::string Reply(const std::vector<int>& scores, int biletCount, int userRank, int userScore,
                  std::int64_t eventEnd = kNow + 2 * kDay + 3 * kHour) {
    // Ordered JSON keeps the fields in the order written. By default the event ends two days and
    // three hours after kNow, which is what the remaining-time check reads as "2" and "3".
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // The name carries the index in the reply, not the rank, so after sorting it still shows which
    // entry a row came from.
    for (std::size_t i = 0; i < scores.size(); ++i)
        rows.push_back({{"username", "P" + std::to_string(i)}, {"score", scores[i]}});
    return nlohmann::ordered_json{{"leaderboard", rows}, {"biletCount", biletCount}, {"eventEnd", eventEnd},
                                  {"userScore", userScore}, {"userRank", userRank}}
        .dump();
}

TEST_F(LeaderboardPanelsTest, LoggedOutTheBoardComesFromThePureListWithTheLoginHintAndNoOwnRow) {
    Player("");
    // Equal scores keep the reply's order; two places win a ticket. A name is shown as sent.
    nlohmann::ordered_json reply = nlohmann::ordered_json::parse(Reply({5, 9, 5, 7}, 2, 1, 50));
    // This entry ties with P0 at 5. The name holds markup and a placeholder, which must appear as
    // plain characters.
    reply["leaderboard"][2]["username"] = "<mspace=9px>{0}";
    fake.SetReply("/leaderboardpure", reply.dump());
    // Held at the backend: until it answers, the loading circle alone shows.
    fake.AddFault("/leaderboardpure", {FakeBackend::FaultKind::Hold, 0, "", 0});
    OpenBoard();
    // Waits until the request has reached the backend, then runs three more frames, so the checks
    // see the waiting state and not the moment before the request.
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/leaderboardpure") == 1; }));
    Step(3);
    EXPECT_TRUE(Shown(board->LoadingCircle()));
    for (const auto& o : board->LeaderboardObjects()) EXPECT_FALSE(Shown(o.Get()));
    for (const auto& o : board->NotLoggedInPanel()) EXPECT_FALSE(Shown(o.Get()));
    fake.ReleaseHolds();
    ASSERT_TRUE(Fetched(board->LoadingCircle()));

    // A logged-out player is served by the pure list alone; the normal path must not be called.
    EXPECT_EQ(fake.CountPath("/leaderboardpure"), 1);
    EXPECT_EQ(fake.CountPath("/leaderboard"), 0);
    // Rank 1 is the first place, but a logged-out player owns no row.
    EXPECT_EQ(RowLooks(), (std::vector<std::string>{"T P1 9 *", "T P3 7", "3 P0 5", "4 <mspace=9px>{0} 5"}));
    EXPECT_EQ(OwnRow(), "");
    // The hint is shown together with the list, not in its place.
    for (const auto& o : board->NotLoggedInPanel()) EXPECT_TRUE(Shown(o.Get()));
    for (const auto& o : board->LeaderboardObjects()) EXPECT_TRUE(Shown(o.Get()));
    EXPECT_FALSE(Shown(board->ConnectionErrorPanel()));
    Engine::Transform* time = board->transform()->Find("RemainingTime/Units");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(TextOf(time, "Days/Value"), "2");
    EXPECT_EQ(TextOf(time, "Hours/Value"), "3");

    // The rows sit in place from the top of the list, in the frame of the fill.
    const std::vector<Engine::Transform*> rows = Rows();
    // The first row starts 10 below the container's top and the next one 122 further down. No
    // frame is stepped before measuring, so the rows must be placed at once.
    const float top = board->LeaderboardPlayerContainer()->screenRect().yMax();
    EXPECT_NEAR(rows[0]->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().yMax(), top - 10, 0.01f);
    EXPECT_NEAR(rows[1]->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().yMax(), top - 10 - 122,
                0.01f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// A player ranked inside the list is marked on that row; one outside it gets a separate own row.
// The cases cover both, a rank of 0 with a negative score, which shows neither, and a rank of -1,
// shown as "-". An empty reply behaves like rank -1 with score 0.
TEST_F(LeaderboardPanelsTest, TheOwnRowFollowsTheRankAndTheScore) {
    Player("token-1", "Me");
    std::vector<int> fifty;
    // Scores run from 1000 down to 951, so place 12 holds 989, the score sent with that rank.
    for (int i = 0; i < 50; ++i) fifty.push_back(1000 - i);
    struct Case {
        const char* name;
        std::string reply;
        std::string ownRow;
        // Counted from 0, so rank 12 is row 11.
        int outlinedRow;  // -1: none
        std::size_t rows;
    };
    const std::vector<Case> cases = {
        {"ranked 57 of 50", Reply(fifty, 3, 57, 12), "57 Me 12 *", -1, 50},
        {"ranked 12", Reply(fifty, 3, 12, 989), "", 11, 50},
        {"no rank and a negative score", Reply({10, 5}, 0, 0, -4), "", -1, 2},
        {"rank -1 and score 0", Reply({10, 5}, 0, -1, 0), "- Me 0 *", -1, 2},
        {"a reply without its list", "{}", "- Me 0 *", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.SetReply("/leaderboard", c.reply);
        OpenBoard();
        ASSERT_TRUE(Fetched(board->LoadingCircle()));
        EXPECT_FALSE(Shown(board->ConnectionErrorPanel()));
        for (const auto& o : board->NotLoggedInPanel()) EXPECT_FALSE(Shown(o.Get()));
        EXPECT_EQ(OwnRow(), c.ownRow);
        const std::vector<std::string> looks = RowLooks();
        ASSERT_EQ(looks.size(), c.rows);
        // Checks every row, so a second marked row fails as well; with -1 no index matches and
        // none may be marked.
        for (std::size_t i = 0; i < looks.size(); ++i)
            EXPECT_EQ(looks[i].ends_with(" *"), static_cast<int>(i) == c.outlinedRow) << looks[i];
        // With three ticket places the first three rows show "T", and the fourth shows its number,
        // 4.
        if (c.rows == 50) {
            EXPECT_EQ(looks[0], "T P0 1000");
            EXPECT_EQ(looks[3], "4 P3 997");
        }
        // Closed so that the next case opens the board anew and fetches again, which the request
        // count after the loop depends on.
        board->ClosePanel();
    }
    // Every fetch went with the token.
    const auto requests = fake.Requests();
    // One request per case, so no opening reused an earlier reply.
    ASSERT_EQ(fake.CountPath("/leaderboard"), static_cast<int>(cases.size()));
    for (const auto& r : requests)
        if (r.path == "/leaderboard") EXPECT_EQ(nlohmann::json::parse(r.body).value("token", ""), "token-1");
}

// Covers an answer with status 500 and a connection that is dropped. Both must hide the list, the
// login hint and the own row.
TEST_F(LeaderboardPanelsTest, AFailedFetchShowsTheConnectionErrorAlone) {
    Player("token-1");
    for (FakeBackend::FaultKind kind : {FakeBackend::FaultKind::Status, FakeBackend::FaultKind::Drop}) {
        // Added anew on each pass, as every opening makes its own request.
        fake.AddFault("/leaderboard", {kind, 500, "", 0});
        OpenBoard();
        ASSERT_TRUE(Fetched(board->LoadingCircle()));
        EXPECT_TRUE(Shown(board->ConnectionErrorPanel()));
        for (const auto& o : board->LeaderboardObjects()) EXPECT_FALSE(Shown(o.Get()));
        for (const auto& o : board->NotLoggedInPanel()) EXPECT_FALSE(Shown(o.Get()));
        EXPECT_EQ(OwnRow(), "");
        board->ClosePanel();
    }
}

TEST_F(LeaderboardPanelsTest, AReplyAfterTheCloseIsDroppedAndAReopenShowsOnlyTheSecondFetch) {
    Player("token-1");
    fake.SetReply("/leaderboard", Reply({3, 2, 1}, 0, -1, 0));
    // Holds the first request only: the second opening below is answered while this one still
    // waits.
    fake.AddFault("/leaderboard", {FakeBackend::FaultKind::Hold, 0, "", 0});
    OpenBoard();
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/leaderboard") == 1; }));
    board->ClosePanel();
    EXPECT_FALSE(IsOpen(*board));

    fake.SetReply("/leaderboard", Reply({8, 7}, 0, -1, 0));
    OpenBoard();
    ASSERT_TRUE(Fetched(board->LoadingCircle()));
    // The row objects are kept to be compared after the late reply. Equal texts would not show a
    // rebuild with the same content, but different pointers do.
    const std::vector<Engine::Transform*> rows = Rows();
    EXPECT_EQ(RowLooks(), (std::vector<std::string>{"1 P0 8", "2 P1 7"}));
    // The first request answers now: its reply must not rebuild the rows.
    fake.ReleaseHolds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.CountPath("/leaderboard"), 2);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(board->LeaderboardPlayerContainer()->transform()->childCount(), 2);

    // A refill leaves exactly the new rows.
    board->ClosePanel();
    fake.SetReply("/leaderboard", Reply({4, 6, 5}, 1, -1, 0));
    OpenBoard();
    ASSERT_TRUE(Fetched(board->LoadingCircle()));
    EXPECT_EQ(RowLooks(), (std::vector<std::string>{"T P1 6", "2 P2 5", "3 P0 4"}));
    // Old rows may need a frame to be destroyed, so the children are counted after one. Three
    // means that neither of the two earlier rows is left.
    Step();
    EXPECT_EQ(board->LeaderboardPlayerContainer()->transform()->childCount(), 3);
}

TEST_F(LeaderboardPanelsTest, RepliesAfterTheMenuIsGoneRunNothing) {
    Player("token-1");
    fake.AddFault("/leaderboard", {FakeBackend::FaultKind::Hold, 0, "", 0});
    fake.AddFault("/getuserticketstatus", {FakeBackend::FaultKind::Hold, 0, "", 0});
    OpenBoard();
    OpenTicket();
    // Both requests must be open at the backend before the menu goes, or the replies would not
    // arrive after it.
    ASSERT_TRUE(TestSupport::RunUntil(
        [&] { return fake.CountPath("/leaderboard") == 1 && fake.CountPath("/getuserticketstatus") == 1; }));
    Engine::Destroy(manager->gameObject());
    // Lets the destruction take effect before the replies are released.
    Step();
    fake.ReleaseHolds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(LeaderboardPanelsTest, TheLoginButtonClosesTheBoardAndOpensTheSettings) {
    Player("");
    fake.SetReply("/leaderboardpure", Reply({1}, 0, -1, 0));
    int opened = 0;
    // The order is checked inside the opener, because after the click the board is closed either
    // way. The counter shows that the opener ran exactly once.
    board->SetSettingsOpener([&] {
        ++opened;
        EXPECT_FALSE(IsOpen(*board)) << "the board is hidden first";
    });
    OpenBoard();
    ASSERT_TRUE(Fetched(board->LoadingCircle()));
    ASSERT_TRUE(events->Click(*board->LoginButton()));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(IsOpen(*board));
}

TEST_F(LeaderboardPanelsTest, EveryLabelOfBothPanelsHasItsTextInBothLocales) {
    std::set<std::string> keys;
    // The casts give both pointers one type, which the braced list needs. Passing true includes
    // labels on inactive objects, such as error texts not yet shown.
    for (const UI::UIPanelBase* panel : {static_cast<UI::UIPanelBase*>(board), static_cast<UI::UIPanelBase*>(ticket)})
        for (const auto* label : panel->gameObject()->GetComponentsInChildren<Engine::LocalizedText>(true)) {
            EXPECT_EQ(label->Table(), "Texts");
            keys.insert(label->Key());
        }
    // Guards against a search that finds little or nothing, where the loop over the keys would
    // pass without checking much.
    EXPECT_GE(keys.size(), 20u);
    EXPECT_TRUE(keys.count("UI_TicketNameError"));
    for (const char* locale : {"en", "tr"}) {
        SCOPED_TRACE(locale);
        std::ifstream file(Engine::AssetPaths::Resolve(std::string("localization/Texts.") + locale + ".json"));
        // With exceptions off, a missing or broken file gives a value that is not an object, so
        // the next line fails the test instead of a throw ending it.
        const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(table.is_object());
        for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << key;
    }
}

}  // namespace
}  // namespace LeaderboardTests
