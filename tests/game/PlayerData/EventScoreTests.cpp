/*
 * Checks how a finished run updates the stored event best and the all-time best, and how scores
 * wait while no valid event is stored. A test first seeds the event, the waiting scores, the
 * last-saved date and the player record through the fixture's store and manager. It then calls the
 * controller and reads back the saved state and the recorded remote steps. The fixture's objects
 * live through a whole table of cases, so a row rewrites the state it depends on. Steps and log
 * entries are cleared after seeding, because seeding can add its own.
 */
#include <optional>
#include <string>
#include <vector>

#include "PlayerDataTestFixture.h"

namespace PlayerDataTests {
namespace {

// The stored event used below runs from a day ago to a day ahead.
constexpr std::int64_t kStart = kNow - kDay;
// Both bounds are exclusive for scores: a run dated exactly kStart and one dated exactly kEnd each
// leave the event best at 0 in the cases below.
constexpr std::int64_t kEnd = kNow + kDay;

// Keeps only the score values, in list order, so a comparison covers number and order but not
// dates.
std::vector<int> ScoresOf(const std::vector<ScoreData>& list) {
    std::vector<int> out;
    for (const ScoreData& s : list) out.push_back(s.Score());
    return out;
}

// The end must be strictly later than the clock: kNow + 1 is valid, kNow is not. The start plays
// no part, so an event beginning tomorrow is already valid and no other one has to be fetched.
TEST_F(PlayerDataTest, AnEventIsValidWhileItsEndIsLaterThanNowWhateverItsStart) {
    struct Case {
        const char* name;
        // Without a value the loop writes an empty text, which clears what the previous row
        // stored.
        std::optional<std::string> storedText;
        bool valid;
        int warnings;
    };
    const auto text = [](std::int64_t start, std::int64_t end) { return RecordText::Write(Event(start, end)); };
    const std::vector<Case> cases = {
        {"none stored", std::nullopt, false, 0},
        {"running", text(kStart, kEnd), true, 0},
        {"ends in one tick", text(kStart, kNow + 1), true, 0},
        {"ends now", text(kStart, kNow), false, 0},
        {"ended", text(kStart - kDay, kStart), false, 0},
        {"not begun yet", text(kNow + kDay, kNow + 2 * kDay), true, 0},
        {"empty text", std::string(), false, 0},
        {"not JSON", std::string(R"({"id":"x","endDate":)"), false, 1},
        {"end date of the wrong type", std::string(R"({"id":"x","endDate":"soon"})"), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedText)
            store->SetString(PersistantKeys::CurrentEvent, *c.storedText);
        else
            store->SetString(PersistantKeys::CurrentEvent, "");
        // Cleared after the write, so the count below belongs to the validity check alone.
        log.Clear();
        EXPECT_EQ(controller->IsCurrentEventValid(), c.valid);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

struct BestCase {
    const char* name;
    // No value means that no event is stored.
    std::optional<Data::CurrentEvent> storedEvent;
    std::vector<ScoreData> waiting;     // the stored invalid scores, in order
    // Also decides whether the stored best belongs to the running event. With a date before kStart
    // the stored 800 counts as 0, and a run of 5 replaces it.
    std::int64_t lastSaved;             // the date of the stored event best
    int eventBest;                      // the stored event best's score
    int allTimeBest;
    ScoreData run;
    // expected
    int eventBestAfter;
    // Compared only when the score changes, so rows that keep the old best can leave it at 0.
    std::int64_t eventBestDateAfter;
    // The date of the score that won, which may be a waiting one, or the old date when nothing
    // won.
    std::int64_t lastSavedAfter;
    int allTimeAfter;
    // A valid event empties the list even when no waiting score wins. Without one the run is
    // appended, so {40} becomes {40, 500}.
    std::vector<int> waitingAfter;
    std::vector<Kind> steps;
};

// Waiting scores compete for the event best only; the all-time best is compared with the run
// alone. With 700 waiting, an all-time best of 600 and a run of 650, the event best becomes 700
// and the all-time best 650. Both changes together still make one version step and one request.
TEST_F(PlayerDataTest, CheckAndSetHighScoreKeepsTheEventAndAllTimeBooks) {
    const Data::CurrentEvent running = Event(kStart, kEnd);
    const Data::CurrentEvent ended = Event(kStart - 2 * kDay, kStart - kDay);
    const std::int64_t inside = kNow - kSecond;
    const std::int64_t before = kStart - kSecond;
    // Ties are settled by strict comparison: a run of 450 beats a waiting 450, and of two waiting
    // 450s the earlier stays. A run of 400 against a stored event best of 400 saves nothing.
    const std::vector<BestCase> cases = {
        {"no event: the run waits, a fetch is asked for, a new all-time best is sent", std::nullopt, {}, 0, 0, 100,
         Score(500, inside), 0, 0, 0, 500, {500}, {Kind::FetchCurrentEvent, Kind::SetHighScore}},
        {"no event and no new best: nothing is saved or sent", std::nullopt, {Score(40, before)}, 0, 0, 900,
         Score(500, inside), 0, 0, 0, 900, {40, 500}, {Kind::FetchCurrentEvent}},
        {"an ended event counts as none", ended, {}, 0, 0, 900, Score(500, inside), 0, 0, 0, 900, {500},
         {Kind::FetchCurrentEvent}},
        {"a higher run in the window becomes the event best", running, {}, inside - kSecond, 300, 900,
         Score(400, inside), 400, inside, inside, 900, {}, {Kind::SetHighScore}},
        {"a run equal to the event best changes nothing", running, {}, inside - kSecond, 400, 900,
         Score(400, inside), 400, 0, inside - kSecond, 900, {}, {}},
        {"a waiting score beats the run, the request still carries the run", running,
         {Score(100, inside - 2 * kSecond), Score(700, inside - kSecond)}, 0, 0, 600, Score(650, inside), 700,
         inside - kSecond, inside - kSecond, 650, {}, {Kind::SetHighScore}},
        {"the run wins a tie with a waiting score", running, {Score(450, inside - kSecond)}, 0, 0, 900,
         Score(450, inside), 450, inside, inside, 900, {}, {Kind::SetHighScore}},
        {"the earliest of equal waiting scores wins", running,
         {Score(450, inside - 3 * kSecond), Score(450, inside - 2 * kSecond)}, 0, 0, 900, Score(10, inside), 450,
         inside - 3 * kSecond, inside - 3 * kSecond, 900, {}, {Kind::SetHighScore}},
        {"a best from an earlier event counts as 0", running, {}, before, 800, 900, Score(5, inside), 5, inside,
         inside, 900, {}, {Kind::SetHighScore}},
        {"waiting scores outside the window never count", running, {Score(999, before), Score(999, kEnd)}, 0, 0,
         900, Score(20, kStart), 0, 0, 0, 900, {}, {}},
        {"a run ending exactly at the end is outside, but can still be the all-time best", running, {}, 0, 0, 10,
         Score(30, kEnd), 0, 0, 0, 30, {}, {Kind::SetHighScore}},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData record;
        record.SetVersion(6);
        record.SetCoin(250);
        ScoreData eventBest = Score(c.eventBest, c.lastSaved);
        // A row with 0 stores a default score instead of a zero score carrying a date.
        record.SetWeeklyScoreData(c.eventBest ? eventBest : ScoreData{});
        record.SetAllTimeScoreData(Score(c.allTimeBest, kStart - kDay));
        StoreRecord(record);
        if (c.storedEvent)
            manager->SetCurrentEvent(*c.storedEvent);
        else
            store->SetString(PersistantKeys::CurrentEvent, "");
        // The list outlives a row, so it is emptied first; otherwise scores from earlier rows
        // would compete here.
        manager->ResetInvalidScores();
        for (const ScoreData& s : c.waiting) manager->AddInvalidScoreData(s);
        manager->SetLastSavedEventScoreData(Engine::DateTime::FromTicks(c.lastSaved));
        steps->Clear();

        controller->CheckAndSetHighScore(c.run);

        const PlayerData after = Stored();
        EXPECT_EQ(after.WeeklyScoreData().Score(), c.eventBestAfter);
        if (c.eventBestAfter != c.eventBest) {
            EXPECT_EQ(after.WeeklyScoreData().Date().Ticks(), c.eventBestDateAfter);
        }
        EXPECT_EQ(manager->GetLastSavedEventScoreData().Ticks(), c.lastSavedAfter);
        EXPECT_EQ(after.AllTimeScoreData().Score(), c.allTimeAfter);
        if (c.allTimeAfter != c.allTimeBest) {
            EXPECT_EQ(after.AllTimeScoreData(), c.run);
        }
        EXPECT_EQ(ScoresOf(manager->GetInvalidScores()), c.waitingAfter);
        EXPECT_EQ(steps->Kinds(), c.steps);
        // The request is the last step whenever it is made, after the fetch if there is one.
        const bool sent = !c.steps.empty() && c.steps.back() == Kind::SetHighScore;
        // Only a changed best counts as a change of the record. Putting a run on the waiting list
        // or asking for the event leaves version 6.
        EXPECT_EQ(after.Version(), sent ? 7 : 6);
        EXPECT_EQ(after.Coin(), 250);
        if (sent) {
            // The request names the run that just ended, while the snapshot holds the winners. In
            // the row with 700 waiting, the step carries 650 and its snapshot an event best of
            // 700.
            EXPECT_EQ(*steps->Steps().back().score, c.run);
            EXPECT_EQ(*steps->Steps().back().snapshot, after);
        }
    }
}

// Follows one score from the waiting list into the event best across two runs, with the event
// arriving in between.
TEST_F(PlayerDataTest, AScoreThatWaitedForTheEventIsComparedWhenTheNextRunEndsInsideIt) {
    controller->Initialize();
    ASSERT_EQ(steps->Kinds(), std::vector<Kind>{Kind::FetchCurrentEvent});
    controller->AddCoin(80);

    // The first run ends offline: its score waits, and a fetch is asked for again.
    controller->CheckAndSetHighScore(Score(300, kNow - 10 * kSecond, 80));
    EXPECT_FALSE(controller->IsCurrentEventValid());
    EXPECT_EQ(ScoresOf(manager->GetInvalidScores()), std::vector<int>{300});

    // That fetch is answered; the next run ends inside the event with a lower score.
    steps->ServeEvent(Event(kStart, kEnd));
    // Makes a fetch of its own, the third in the step list below, and with an event served it
    // leaves that event stored.
    controller->TryFetchCurrentEventData();
    ASSERT_TRUE(controller->IsCurrentEventValid());
    // The clock moves along so that the second run ends at the current time, still inside the
    // event.
    clock.SetUtcTicks(kNow + kSecond);
    controller->CheckAndSetHighScore(Score(120, kNow + kSecond, 20));

    const PlayerData after = Stored();
    // The waiting score arrives whole, with its own date and third value, not those of the run
    // that triggered the comparison.
    EXPECT_EQ(after.WeeklyScoreData(), Score(300, kNow - 10 * kSecond, 80));
    EXPECT_EQ(manager->GetLastSavedEventScoreData().Ticks(), kNow - 10 * kSecond);
    EXPECT_EQ(after.AllTimeScoreData(), Score(300, kNow - 10 * kSecond, 80));
    EXPECT_TRUE(manager->GetInvalidScores().empty());
    // Ending a run adds nothing to the balance: the 80 and 20 carried by the two scores leave the
    // coins from AddCoin as they were.
    EXPECT_EQ(after.Coin(), 80);
    EXPECT_EQ(after.Version(), 3);  // coin, first best, event best
    EXPECT_EQ(steps->Kinds(), (std::vector<Kind>{Kind::FetchCurrentEvent, Kind::SetCoin, Kind::FetchCurrentEvent,
                                                 Kind::SetHighScore, Kind::FetchCurrentEvent, Kind::SetHighScore}));
    EXPECT_EQ(steps->Steps().back().score->Score(), 120);
}

// Each row damages one stored text and leaves the others readable. The damaged one falls back to
// an empty value, and the run still updates the all-time best and keeps the coins.
TEST_F(PlayerDataTest, UnreadableBookkeepingTextsNeverStopTheEndOfRun) {
    struct Case {
        const char* name;
        std::string_view key;
        std::string text;
        int eventBestAfter;
        // The run waits only where the event is unreadable; in the other rows the running event
        // leaves the list empty.
        std::vector<int> waitingAfter;
        bool warns;
    };
    // The stored event best of 650 lies inside the running event, so a run of 600 beats it only
    // when the last-saved date reads as the smallest date.
    const std::vector<Case> cases = {
        {"event not JSON: no event", PersistantKeys::CurrentEvent, "{{", 650, {600}, true},
        {"event with a wrong member: no event", PersistantKeys::CurrentEvent, R"({"startDate":[1]})", 650, {600},
         true},
        {"invalid list not JSON: empty", PersistantKeys::InvalidScores, "nope", 650, {}, true},
        {"invalid list without its member: empty", PersistantKeys::InvalidScores, R"({"other":[]})", 650, {},
         false},
        {"invalid list with a score outside 32 bits: empty", PersistantKeys::InvalidScores,
         R"({"invalidScores":[{"score":3000000000,"date":1}]})", 650, {}, true},
        {"last-saved date empty: tick 0", PersistantKeys::LastSavedEventScoreData, "", 600, {}, false},
        {"last-saved date not a number: tick 0", PersistantKeys::LastSavedEventScoreData, "12ab", 600, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData record;
        record.SetWeeklyScoreData(Score(650, kNow - kSecond));
        StoreRecord(record);
        manager->SetCurrentEvent(Event(kStart, kEnd));
        manager->ResetInvalidScores();
        manager->SetLastSavedEventScoreData(Engine::DateTime::FromTicks(kNow - kSecond));
        // Has to follow the manager's writes, which would otherwise replace the damaged text.
        store->SetString(c.key, c.text);
        controller->AddCoin(40);
        steps->Clear();
        log.Clear();

        EXPECT_NO_THROW(controller->CheckAndSetHighScore(Score(600, kNow)));

        const PlayerData after = Stored();
        EXPECT_EQ(after.Coin(), 40);
        EXPECT_EQ(after.AllTimeScoreData().Score(), 600);
        EXPECT_EQ(after.WeeklyScoreData().Score(), c.eventBestAfter);
        EXPECT_EQ(ScoresOf(manager->GetInvalidScores()), c.waitingAfter);
        ASSERT_FALSE(steps->Steps().empty());
        // Only the last step is compared, because rows without a readable event ask for a fetch
        // first.
        EXPECT_EQ(steps->Kinds().back(), Kind::SetHighScore);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, c.warns);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace PlayerDataTests
