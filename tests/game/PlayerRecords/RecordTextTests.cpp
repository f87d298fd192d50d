/*
 * Checks RecordText against exact texts in both directions: what a new record writes, what a text
 * reads as, and which texts are refused. Fresh writes a default record and Rewrite reads a text
 * and writes the record again; tables run the two over many record types. A reader and a writer
 * with the same mix-up would still agree with each other, so a separate test goes through the
 * accessors. The remaining tests cover defaults, number rules, state kept out of the text,
 * conversion of a login reply and broken UTF-8. The tests share only constant texts, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Services/Player/Data/CurrentEvent.h"
#include "Services/Player/Data/InvalidScore.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/RecordText.h"
#include "Services/Player/Data/Requests/AddNonConsumablePurchasedItemReqData.h"
#include "Services/Player/Data/Requests/LoginAppleReqData.h"
#include "Services/Player/Data/Requests/LoginGoogleReqData.h"
#include "Services/Player/Data/Requests/LoginReqData.h"
#include "Services/Player/Data/Requests/SelectCharacterReqData.h"
#include "Services/Player/Data/Requests/SelectMapReqData.h"
#include "Services/Player/Data/Requests/SetCoinReqData.h"
#include "Services/Player/Data/Requests/SetGemReqData.h"
#include "Services/Player/Data/Requests/SetHighScoreReqData.h"
#include "Services/Player/Data/Requests/SetNameAndSurnameReq.h"
#include "Services/Player/Data/Requests/SetUserReqData.h"
#include "Services/Player/Data/Requests/SignInAppleReqData.h"
#include "Services/Player/Data/Requests/SignInGoogleReqData.h"
#include "Services/Player/Data/Requests/SignInReqData.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/Data/Responses/AuthResData.h"
#include "Services/Player/Data/Responses/BanCheckResData.h"
#include "Services/Player/Data/Responses/EventResData.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "Services/Player/Data/Responses/LeaderboardRes.h"
#include "Services/Player/Data/Responses/LearnTicketStatusRes.h"
#include "Services/Player/Data/Responses/LoginResData.h"
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"
#include "Services/Player/Data/Responses/SignInResData.h"
#include "Services/Player/Data/Responses/SuccessResData.h"
#include "Services/Player/Data/Responses/UserIDResData.h"
#include "Services/Player/Data/Responses/VersionResData.h"
#include "Services/Player/Data/ScoreResData.h"

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services::Data;
using Core::InvalidScore;
using ID = NonConsumableItemID;

namespace {

// A score with nothing set. It is the expected text for the score records themselves and is also
// spliced into the records that nest one.
const std::string kZeroScore = R"({"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0})";
// The eight error strings of a new error reply, as they stand inside its "errors" member.
const std::string kErrorContent = R"({"email":"","password":"","username":"","name":"","surname":"",)"
                                  R"("serverError":"","appleID":"","googlePlayID":""})";

// The text of a default-constructed record, so it shows the defaults of T together with the names
// and order of its members.
template <class T>
std::string Fresh() {
    return RecordText::Write(T{});
}

// Reads a text and writes the record back, or says why it could not.
template <class T>
std::string Rewrite(std::string_view text) {
    // The result has to be kept, because the record lives inside it and is used in the last line.
    const RecordTextResult<T> result = RecordText::Read<T>(text);
    // The markers cannot be taken for a record, whose text starts with a brace. A failed read
    // therefore shows up as an ordinary string difference in the caller's check, and the last line
    // dereferences the record only after both failures are ruled out.
    if (result.status == RecordTextStatus::Empty) return "<empty>";
    if (result.status == RecordTextStatus::Unreadable) return "<unreadable>";
    return RecordText::Write(*result.record);
}

// One expectation: the record's name for the failure message, the text it gave and the text it
// should give. The written text is already computed when the table is built.
struct TextRow {
    const char* record;
    std::string written;
    std::string expected;
};

// Uses EXPECT_EQ, so one wrong record does not hide the rows after it.
void ExpectRows(const std::vector<TextRow>& rows) {
    for (const TextRow& row : rows) EXPECT_EQ(row.written, row.expected) << row.record;
}

TEST(RecordTextTest, NewRecordsAreWrittenWithEveryMemberInDeclaredOrder) {
    // Left without its closing brace, because the three sign-up requests each add their own
    // members at the end.
    const std::string signUp =
        R"({"username":"","version":0,"weeklyHighScore":)" + kZeroScore + R"(,"allTimeHighScore":)" + kZeroScore +
        R"(,"coin":0,"gem":0,"selectedCharacter":0,"purchasedNonConsumableItems":[],"selectedMap":0)";
    // Left without its opening brace, so that "{" makes it a user reply and a token in front makes
    // it a login reply.
    const std::string user =
        R"("version":0,"username":"","name":"","surname":"","weeklyHighScoreRes":)" + kZeroScore +
        R"(,"allTimeHighScoreRes":)" + kZeroScore +
        R"(,"coin":0,"gem":0,"selectedCharacter":0,"purchasedNonConsumableItems":[],"selectedMap":0})";
    // Most defaults are zero, false or empty, but not all: a new PlayerData selects character 1
    // and map 9 and already owns [1,9], and a new LeaderboardRes has rank -1. The requests and the
    // user reply start with 0 and an empty list instead, so a player's defaults do not carry over
    // to them.
    ExpectRows({
        {"PlayerData", Fresh<PlayerData>(),
         R"({"token":"","version":0,"username":"","name":"","surname":"","coin":0,"gem":0,"selectedCharacter":1,)"
         R"("purchasedNonConsumableItems":[1,9],"authData":{"email":"","password":""},"eventScoreData":)" +
             kZeroScore + R"(,"allTimeScoreData":)" + kZeroScore + R"(,"selectedMap":9})"},
        {"ScoreData", Fresh<ScoreData>(), kZeroScore},
        {"ScoreResData", Fresh<ScoreResData>(), kZeroScore},
        {"CurrentEvent", Fresh<CurrentEvent>(), R"({"id":"","startDate":0,"endDate":0})"},
        {"InvalidScore", Fresh<InvalidScore>(), R"({"invalidScores":[]})"},
        {"TokenReqData", Fresh<TokenReqData>(), R"({"token":""})"},
        {"SetCoinReqData", Fresh<SetCoinReqData>(), R"({"token":"","coin":0})"},
        {"SetGemReqData", Fresh<SetGemReqData>(), R"({"token":"","gem":0})"},
        {"SelectCharacterReqData", Fresh<SelectCharacterReqData>(), R"({"token":"","selectedCharacter":0})"},
        {"SelectMapReqData", Fresh<SelectMapReqData>(), R"({"token":"","selectedMap":0})"},
        {"AddNonConsumablePurchasedItemReqData", Fresh<AddNonConsumablePurchasedItemReqData>(),
         R"({"token":"","purchasedNonConsumableItem":0})"},
        {"SetNameAndSurnameReq", Fresh<SetNameAndSurnameReq>(), R"({"token":"","name":"","surname":""})"},
        {"SetUserReqData", Fresh<SetUserReqData>(),
         R"({"token":"","version":0,"weeklyHighScore":)" + kZeroScore + R"(,"allTimeHighScore":)" + kZeroScore +
             R"(,"coin":0,"gem":0,"selectedCharacter":0,"purchasedNonConsumableItems":[]})"},
        {"SetHighScoreReqData", Fresh<SetHighScoreReqData>(),
         R"({"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0,"token":""})"},
        {"SignInReqData", Fresh<SignInReqData>(), signUp + R"(,"email":"","password":""})"},
        {"SignInGoogleReqData", Fresh<SignInGoogleReqData>(), signUp + R"(,"googlePlayID":""})"},
        {"SignInAppleReqData", Fresh<SignInAppleReqData>(), signUp + R"(,"appleID":""})"},
        {"LoginReqData", Fresh<LoginReqData>(), R"({"email":"","password":""})"},
        {"LoginGoogleReqData", Fresh<LoginGoogleReqData>(), R"({"googlePlayID":""})"},
        {"LoginAppleReqData", Fresh<LoginAppleReqData>(), R"({"appleID":""})"},
        {"SuccessResData", Fresh<SuccessResData>(), R"({"success":false})"},
        {"GetUserResData", Fresh<GetUserResData>(), "{" + user},
        {"LoginResData", Fresh<LoginResData>(), R"({"token":"",)" + user},
        {"SignInResData", Fresh<SignInResData>(), R"({"token":""})"},
        {"LoginSignInErrorResData", Fresh<LoginSignInErrorResData>(), R"({"errors":)" + kErrorContent + "}"},
        {"UserIDResData", Fresh<UserIDResData>(), R"({"id":""})"},
        {"BanCheckResData", Fresh<BanCheckResData>(), R"({"isBanned":false,"reason":"","banExpireTime":0})"},
        {"EventResData", Fresh<EventResData>(), R"({"id":"","startDate":0,"endDate":0})"},
        {"LeaderboardRes", Fresh<LeaderboardRes>(),
         R"({"leaderboard":[],"biletCount":0,"eventEnd":0,"userScore":0,"userRank":-1})"},
        {"LearnTicketStatusRes", Fresh<LearnTicketStatusRes>(),
         R"({"userHasTicket":false,"ticketExpirationTime":0,"eventWaitingEnd":0,"userNotWonTicket":false,)"
         R"("userWonTicket":false,"userNotEnteredName":false,"name":"","surname":""})"},
        {"VersionResData", Fresh<VersionResData>(), R"({"version":0})"},
        {"AuthResData", Fresh<AuthResData>(), "{}"},
    });
}

// Each row's text is both the input and the expected output. It has to be in the writer's own
// form, with the declared order, no spaces and no member left out, or the row fails even though
// the text was read correctly.
TEST(RecordTextTest, EveryMemberIsReadBackAndWrittenAgainUnchanged) {
    const std::string score1 =
        R"({"score":12,"date":638396640000000000,"collectedCoins":3,"collectedGems":-4,"movements":5})";
    // Holds both ends of the int range and a date of -1, so negative ticks and the limits go
    // through nested scores as well.
    const std::string score2 =
        R"({"score":2147483647,"date":-1,"collectedCoins":0,"collectedGems":1,"movements":-2147483648})";
    // The surname holds an escaped quote and an escaped backslash, so the reader has to undo the
    // escapes and the writer has to put them back. The item 42 has to come through as a plain
    // number.
    const std::string user =
        R"("version":7,"username":"Çağrı","name":"Ada","surname":"L\"o\\v","weeklyHighScoreRes":)" + score1 +
        R"(,"allTimeHighScoreRes":)" + score2 +
        R"(,"coin":100,"gem":3,"selectedCharacter":5,"purchasedNonConsumableItems":[1,9,5,42],"selectedMap":10})";
    const std::string signUp =
        R"({"username":"u","version":3,"weeklyHighScore":)" + score1 + R"(,"allTimeHighScore":)" + score2 +
        R"(,"coin":1,"gem":2,"selectedCharacter":8,"purchasedNonConsumableItems":[8],"selectedMap":11)";
    // Pairs a name with a function pointer and a text. Rewrite<T> has the same signature for each
    // T, which lets one table hold many record types.
    const std::vector<std::pair<const char*, std::pair<std::string (*)(std::string_view), std::string>>> rows = {
        {"PlayerData",
         {&Rewrite<PlayerData>,
          R"({"token":"tok","version":7,"username":"Çağrı 🦊","name":"Ada","surname":"Lovelace",)"
          R"("coin":-5,"gem":2147483647,"selectedCharacter":4,"purchasedNonConsumableItems":[1,9,4,0,-3],)"
          R"("authData":{"email":"e@x","password":"pw"},)"
          R"("eventScoreData":)" +
              score1 + R"(,"allTimeScoreData":)" + score2 + R"(,"selectedMap":11})"}},
        {"ScoreData", {&Rewrite<ScoreData>, score1}},
        {"ScoreResData", {&Rewrite<ScoreResData>, score2}},
        {"CurrentEvent", {&Rewrite<CurrentEvent>, R"({"id":"event-1","startDate":1,"endDate":9223372036854775807})"}},
        {"InvalidScore", {&Rewrite<InvalidScore>, R"({"invalidScores":[)" + score1 + "," + score2 + "]}"}},
        {"TokenReqData", {&Rewrite<TokenReqData>, R"({"token":"abc"})"}},
        {"SetCoinReqData", {&Rewrite<SetCoinReqData>, R"({"token":"abc","coin":250})"}},
        {"SetGemReqData", {&Rewrite<SetGemReqData>, R"({"token":"abc","gem":-1})"}},
        {"SelectCharacterReqData", {&Rewrite<SelectCharacterReqData>, R"({"token":"abc","selectedCharacter":3})"}},
        {"SelectMapReqData", {&Rewrite<SelectMapReqData>, R"({"token":"abc","selectedMap":10})"}},
        {"AddNonConsumablePurchasedItemReqData",
         {&Rewrite<AddNonConsumablePurchasedItemReqData>, R"({"token":"abc","purchasedNonConsumableItem":11})"}},
        {"SetNameAndSurnameReq", {&Rewrite<SetNameAndSurnameReq>, R"({"token":"abc","name":"N","surname":"S"})"}},
        {"SetUserReqData",
         {&Rewrite<SetUserReqData>,
          R"({"token":"abc","version":4,"weeklyHighScore":)" + score1 + R"(,"allTimeHighScore":)" + score2 +
              R"(,"coin":9,"gem":8,"selectedCharacter":2,"purchasedNonConsumableItems":[1,2,9]})"}},
        {"SetHighScoreReqData",
         {&Rewrite<SetHighScoreReqData>,
          R"({"score":5,"date":6,"collectedCoins":7,"collectedGems":8,"movements":9,"token":"abc"})"}},
        {"SignInReqData", {&Rewrite<SignInReqData>, signUp + R"(,"email":"a@b","password":"secret"})"}},
        {"SignInGoogleReqData", {&Rewrite<SignInGoogleReqData>, signUp + R"(,"googlePlayID":"g"})"}},
        {"SignInAppleReqData", {&Rewrite<SignInAppleReqData>, signUp + R"(,"appleID":"a"})"}},
        {"LoginReqData", {&Rewrite<LoginReqData>, R"({"email":"a@b","password":"secret"})"}},
        {"LoginGoogleReqData", {&Rewrite<LoginGoogleReqData>, R"({"googlePlayID":"g"})"}},
        {"LoginAppleReqData", {&Rewrite<LoginAppleReqData>, R"({"appleID":"a"})"}},
        {"SuccessResData", {&Rewrite<SuccessResData>, R"({"success":true})"}},
        {"GetUserResData", {&Rewrite<GetUserResData>, "{" + user}},
        {"LoginResData", {&Rewrite<LoginResData>, R"({"token":"tok",)" + user}},
        {"SignInResData", {&Rewrite<SignInResData>, R"({"token":"tok"})"}},
        {"LoginSignInErrorResData",
         {&Rewrite<LoginSignInErrorResData>,
          R"({"errors":{"email":"1","password":"2","username":"3","name":"4","surname":"5",)"
          R"("serverError":"6","appleID":"7","googlePlayID":"8"}})"}},
        {"UserIDResData", {&Rewrite<UserIDResData>, R"({"id":"user-42"})"}},
        {"BanCheckResData",
         {&Rewrite<BanCheckResData>, R"({"isBanned":true,"reason":"cheating","banExpireTime":638396640000000000})"}},
        {"EventResData", {&Rewrite<EventResData>, R"({"id":"e","startDate":10,"endDate":20})"}},
        {"LeaderboardRes",
         {&Rewrite<LeaderboardRes>, R"({"leaderboard":[{"username":"a","score":30},{"username":"b","score":20}],)"
                                    R"("biletCount":3,"eventEnd":99,"userScore":20,"userRank":2})"}},
        {"LearnTicketStatusRes",
         {&Rewrite<LearnTicketStatusRes>,
          R"({"userHasTicket":true,"ticketExpirationTime":1,"eventWaitingEnd":2,"userNotWonTicket":true,)"
          R"("userWonTicket":true,"userNotEnteredName":true,"name":"n","surname":"s"})"}},
        {"VersionResData", {&Rewrite<VersionResData>, R"({"version":12})"}},
    };
    // Calls the row's Rewrite with the row's text and compares the result with that same text.
    for (const auto& [record, row] : rows) EXPECT_EQ(row.first(row.second), row.second) << record;

    // Member order in the text read does not matter; the written order is the declared one.
    EXPECT_EQ(Rewrite<ScoreData>(
                  R"({"movements":5,"collectedGems":-4,"collectedCoins":3,"date":638396640000000000,"score":12})"),
              score1);
}

// The round trips above would still pass if two accessors were swapped, because they never look at
// a single member. Here each accessor is compared with the value its member had in the text.
TEST(RecordTextTest, AccessorsReachTheMembersTheirNamesSay) {
    const auto player = RecordText::Read<PlayerData>(
        R"({"token":"t","version":2,"username":"u","name":"n","surname":"s","coin":3,"gem":4,"selectedCharacter":6,)"
        R"("purchasedNonConsumableItems":[6,9],"authData":{"email":"e","password":"p"},)"
        R"("eventScoreData":{"score":11,"date":12,"collectedCoins":13,"collectedGems":14,"movements":15},)"
        R"("allTimeScoreData":{"score":21,"date":22,"collectedCoins":23,"collectedGems":24,"movements":25},)"
        R"("selectedMap":10})");
    // Has to be an ASSERT: the reference below is bound to the optional's content, which is there
    // only after a successful read.
    ASSERT_EQ(player.status, RecordTextStatus::Read);
    const PlayerData& p = *player.record;
    EXPECT_EQ(p.Token(), "t");
    EXPECT_EQ(p.Version(), 2);
    EXPECT_EQ(p.Username(), "u");
    EXPECT_EQ(p.Name(), "n");
    EXPECT_EQ(p.Surname(), "s");
    EXPECT_EQ(p.Coin(), 3);
    EXPECT_EQ(p.Gem(), 4);
    EXPECT_EQ(p.SelectedCharacter(), ID::Viking_Rabbit);
    EXPECT_EQ(p.PurchasedNonConsumableItems(), (std::vector<ID>{ID::Viking_Rabbit, ID::Map_Default}));
    EXPECT_EQ(p.AuthData().Email(), "e");
    EXPECT_EQ(p.AuthData().Password(), "p");
    EXPECT_EQ(p.SelectedMap(), ID::Map_Viking);
    struct ScoreRow {
        const char* which;
        const ScoreData& score;
        // The number the row's values are counted from: 10 for the event score, whose members are
        // 11 to 15 in the text, and 20 for the all-time score, with 21 to 25.
        int base;
    };
    // WeeklyScoreData is the accessor for the member "eventScoreData". With different bases, two
    // scores mixed up with each other are noticed as well.
    for (const ScoreRow& row :
         {ScoreRow{"event", p.WeeklyScoreData(), 10}, ScoreRow{"all time", p.AllTimeScoreData(), 20}}) {
        SCOPED_TRACE(row.which);
        // Five values in a row from the base, so a member read into its neighbour is off by at
        // least one.
        EXPECT_EQ(row.score.Score(), row.base + 1);
        EXPECT_EQ(row.score.Date().Ticks(), row.base + 2);
        EXPECT_EQ(row.score.CollectedCoin(), row.base + 3);
        EXPECT_EQ(row.score.CollectedGem(), row.base + 4);
        EXPECT_EQ(row.score.Movements(), row.base + 5);
    }

    // Date accessors turn ticks into points in time and back.
    ScoreResData run;
    run.SetDate(Engine::DateTime::FromTicks(638396640000000000));
    run.SetScore(1234567);
    // The members that were not set are still written, as 0.
    EXPECT_EQ(RecordText::Write(run),
              R"({"score":1234567,"date":638396640000000000,"collectedCoins":0,"collectedGems":0,"movements":0})");

    const auto ban = RecordText::Read<BanCheckResData>(R"({"isBanned":true,"reason":"r","banExpireTime":77})");
    ASSERT_TRUE(ban.record);
    EXPECT_TRUE(ban.record->IsBanned());
    EXPECT_EQ(ban.record->Reason(), "r");
    // The accessor says BanTime while the member in the text is "banExpireTime"; its number is
    // taken as ticks.
    EXPECT_EQ(ban.record->BanTime(), Engine::DateTime::FromTicks(77));

    const auto board =
        RecordText::Read<LeaderboardRes>(R"({"leaderboard":[{"username":"a","score":30},{"username":"b","score":20}],)"
                                         R"("biletCount":1,"eventEnd":5,"userScore":20})");
    ASSERT_TRUE(board.record);
    // Checked with ASSERT because the lines below index element 1, which a shorter list would not
    // have.
    ASSERT_EQ(board.record->Leaderboard().size(), 2u);
    EXPECT_EQ(board.record->Leaderboard()[1].Username(), "b");
    EXPECT_EQ(board.record->Leaderboard()[1].Score(), 20);
    EXPECT_EQ(board.record->BiletCount(), 1);
    EXPECT_EQ(board.record->EventEnd().Ticks(), 5);
    EXPECT_EQ(board.record->UserScore(), 20);
    EXPECT_EQ(board.record->UserRank(), -1);  // absent from the reply: no place
}

TEST(RecordTextTest, MissingMembersKeepTheirDefaults) {
    // An object without members is a readable record, not an empty text: the status is Read and
    // the defaults stay in place.
    const auto empty = RecordText::Read<PlayerData>("{}");
    ASSERT_EQ(empty.status, RecordTextStatus::Read);
    EXPECT_EQ(*empty.record, PlayerData{});

    // A record written before the selected map existed.
    const auto old = RecordText::Read<PlayerData>(R"({"token":"t","coin":5,"purchasedNonConsumableItems":[1,9,4]})");
    ASSERT_TRUE(old.record);
    // The default map is 9, the same as in a new PlayerData, and not 0.
    EXPECT_EQ(old.record->SelectedMap(), ID::Map_Default);
    EXPECT_EQ(old.record->SelectedCharacter(), ID::Tulvermink_Default);
    EXPECT_EQ(old.record->Coin(), 5);
    // A list in the text replaces the default list and is not added to it: the result is [1,9,4]
    // and not [1,9,1,9,4].
    EXPECT_EQ(old.record->PurchasedNonConsumableItems(),
              (std::vector<ID>{ID::Tulvermink_Default, ID::Map_Default, ID::Viking_Default}));
    EXPECT_EQ(old.record->WeeklyScoreData(), ScoreData{});

    // Null stands for an absent string, list or nested record; unknown members are ignored.
    const auto nulls = RecordText::Read<PlayerData>(
        R"({"token":null,"username":null,"purchasedNonConsumableItems":null,"authData":null,)"
        R"("eventScoreData":null,"extra":{"deep":[1]}})");
    ASSERT_EQ(nulls.status, RecordTextStatus::Read);
    // The comparison covers the list too: null leaves the default [1,9] in place instead of
    // emptying it. This leniency does not extend to numbers; "coin":null is unreadable in the next
    // test.
    EXPECT_EQ(*nulls.record, PlayerData{});
}

// One bad value, however deeply nested, makes the whole text unreadable. Empty is kept for a text
// with nothing in it or a bare null, apart from Unreadable for a broken one.
TEST(RecordTextTest, WrongTypesAndOutOfRangeNumbersMakeTheTextUnreadable) {
    struct Case {
        const char* text;
        RecordTextStatus expected;
    };
    // A range is checked before the number is narrowed: 4294967305 is 2^32 + 9, so cutting it to
    // 32 bits would give 9, a valid map. Numbers with a decimal point follow the same limits:
    // 2147483648.0 is whole but one past the highest int, and 9.3e18 is past the highest 64-bit
    // tick count. 1e-2 is refused because 0.01 is not whole.
    const std::vector<Case> cases = {
        {"", RecordTextStatus::Empty},
        {"null", RecordTextStatus::Empty},
        {"{", RecordTextStatus::Unreadable},
        {"not json", RecordTextStatus::Unreadable},
        {"[]", RecordTextStatus::Unreadable},
        {"\"text\"", RecordTextStatus::Unreadable},
        {"5", RecordTextStatus::Unreadable},
        {"{} trailing", RecordTextStatus::Unreadable},
        {R"({"coin":"5"})", RecordTextStatus::Unreadable},
        {R"({"coin":5.5})", RecordTextStatus::Unreadable},
        {R"({"coin":1e-2})", RecordTextStatus::Unreadable},
        {R"({"coin":2147483648.0})", RecordTextStatus::Unreadable},
        {R"({"coin":-2147483649.0})", RecordTextStatus::Unreadable},
        {R"({"eventScoreData":{"date":9.3e18}})", RecordTextStatus::Unreadable},
        {R"({"coin":null})", RecordTextStatus::Unreadable},
        {R"({"coin":true})", RecordTextStatus::Unreadable},
        {R"({"coin":2147483648})", RecordTextStatus::Unreadable},
        {R"({"version":-2147483649})", RecordTextStatus::Unreadable},
        {R"({"gem":99999999999999999999})", RecordTextStatus::Unreadable},
        {R"({"token":5})", RecordTextStatus::Unreadable},
        {R"({"token":["a"]})", RecordTextStatus::Unreadable},
        {R"({"selectedCharacter":"1"})", RecordTextStatus::Unreadable},
        {R"({"selectedMap":4294967305})", RecordTextStatus::Unreadable},
        {R"({"purchasedNonConsumableItems":[1,"9"]})", RecordTextStatus::Unreadable},
        {R"({"purchasedNonConsumableItems":[1,2147483648]})", RecordTextStatus::Unreadable},
        {R"({"purchasedNonConsumableItems":{}})", RecordTextStatus::Unreadable},
        {R"({"purchasedNonConsumableItems":[null]})", RecordTextStatus::Unreadable},
        {R"({"authData":[]})", RecordTextStatus::Unreadable},
        {R"({"authData":{"email":1}})", RecordTextStatus::Unreadable},
        {R"({"eventScoreData":{"date":"0"}})", RecordTextStatus::Unreadable},
        {R"({"eventScoreData":{"date":9223372036854775808}})", RecordTextStatus::Unreadable},
        {R"({"allTimeScoreData":{"score":2147483648}})", RecordTextStatus::Unreadable},
        // The limits themselves are fine.
        {R"({"coin":-2147483648,"gem":2147483647,"eventScoreData":{"date":9223372036854775807},)"
         R"("allTimeScoreData":{"date":-9223372036854775808}})",
         RecordTextStatus::Read},
    };
    for (const Case& c : cases) {
        const auto result = RecordText::Read<PlayerData>(c.text);
        // The text is added to the message, since the rows have no names.
        EXPECT_EQ(result.status, c.expected) << c.text;
        // The record is there exactly when the status is Read. Other tests rely on this when they
        // check only one of the two before using the record, and it also means that a refused text
        // gives no half-filled record.
        EXPECT_EQ(result.record.has_value(), c.expected == RecordTextStatus::Read) << c.text;
    }

    // The same rules hold in lists of records and in every other record.
    EXPECT_EQ(RecordText::Read<InvalidScore>(R"({"invalidScores":[{"score":1},5]})").status,
              RecordTextStatus::Unreadable);
    // A fraction inside a list element refuses the whole list, just as the bare 5 above does,
    // which is not an object.
    EXPECT_EQ(RecordText::Read<InvalidScore>(R"({"invalidScores":[{"score":1.5}]})").status,
              RecordTextStatus::Unreadable);
    // A number does not stand in for a bool, even 1 for true.
    EXPECT_EQ(RecordText::Read<SuccessResData>(R"({"success":1})").status, RecordTextStatus::Unreadable);
    EXPECT_EQ(RecordText::Read<LeaderboardRes>(R"({"userRank":"1"})").status, RecordTextStatus::Unreadable);
    EXPECT_EQ(RecordText::Read<CurrentEvent>(R"({"startDate":1.5})").status, RecordTextStatus::Unreadable);
}

// What counts is the value and not the spelling: 500.0 is 500 and 1e2 is 100, while 5.5 is refused
// in the test above. The rule also holds for enum members, list elements and nested scores.
TEST(RecordTextTest, AWholeNumberWrittenWithAFractionOrExponentReadsAsThatInteger) {
    const auto read = RecordText::Read<PlayerData>(
        R"({"coin":500.0,"gem":1e2,"version":-3.0,"selectedMap":9.0,"purchasedNonConsumableItems":[1.0,9],)"
        R"("allTimeScoreData":{"score":2147483647.0,"date":-2147483648.0}})");
    ASSERT_EQ(read.status, RecordTextStatus::Read);
    EXPECT_EQ(read.record->Coin(), 500);
    EXPECT_EQ(read.record->Gem(), 100);
    EXPECT_EQ(read.record->Version(), -3);
    EXPECT_EQ(read.record->SelectedMap(), NonConsumableItemID::Map_Default);
    EXPECT_EQ(read.record->PurchasedNonConsumableItems(),
              (std::vector<NonConsumableItemID>{NonConsumableItemID::Tulvermink_Default, NonConsumableItemID::Map_Default}));
    // 2147483647.0 is the highest int and a double holds it exactly, so it is accepted; one more
    // is refused in the test above.
    EXPECT_EQ(read.record->AllTimeScoreData().Score(), 2147483647);
    // Ticks are 64 bits wide, so the lowest int is an ordinary value here and not a limit.
    EXPECT_EQ(read.record->AllTimeScoreData().Date().Ticks(), -2147483648LL);
}

TEST(RecordTextTest, ClientSideFlagsAreNeverWrittenOrRead) {
    // The flags are offered in two spellings, so that a match on either one would be noticed. The
    // email is a real member and shows that the rest of the text was still read.
    const auto error = RecordText::Read<LoginSignInErrorResData>(
        R"({"errors":{"email":"taken"},"HasUnknownError":true,"hasUnknownError":true,"ConnectionError":true,)"
        R"("connectionError":true,"RequestInProgress":true,"requestInProgress":true})");
    ASSERT_TRUE(error.record);
    EXPECT_FALSE(error.record->HasUnknownError());
    EXPECT_FALSE(error.record->ConnectionError());
    EXPECT_FALSE(error.record->RequestInProgress());
    EXPECT_EQ(error.record->Errors().Email(), "taken");

    // A copy, so that *error.record keeps its flags unset and can serve as the other side of the
    // comparison below.
    LoginSignInErrorResData flagged = *error.record;
    flagged.SetHasUnknownError(true);
    flagged.SetConnectionError(true);
    flagged.SetRequestInProgress(true);
    EXPECT_EQ(RecordText::Write(flagged), RecordText::Write(*error.record));

    LoginResData login;
    login.SetToken("tok");
    // Taken before SetErrorComm, so the later comparison shows that attaching an error leaves the
    // text as it was.
    const std::string plain = RecordText::Write(login);
    login.SetErrorComm(flagged);
    SignInResData signIn;
    signIn.SetErrorComm(flagged);
    EXPECT_EQ(RecordText::Write(login), plain);
    // Only the token appears, although the record now carries an error with its flags set.
    EXPECT_EQ(RecordText::Write(signIn), R"({"token":""})");

    const auto read =
        RecordText::Read<LoginResData>(R"({"token":"t","ErrorComm":{"errors":{"email":"x"}},"errorComm":{}})");
    ASSERT_TRUE(read.record);
    // ErrorComm is optional and stays without a value, as both spellings in the text are passed
    // over like unknown members.
    EXPECT_FALSE(read.record->ErrorComm().has_value());
}

TEST(RecordTextTest, ALoginReplyConvertsToTheBackendCopyWithoutItsToken) {
    // Starts after the opening brace, so it can follow a token or stand alone, and has a different
    // number in each score member to show that the conversion does not mix them up.
    const std::string user =
        R"("version":7,"username":"u","name":"n","surname":"s",)"
        R"("weeklyHighScoreRes":{"score":1,"date":2,"collectedCoins":3,"collectedGems":4,"movements":5},)"
        R"("allTimeHighScoreRes":{"score":6,"date":7,"collectedCoins":8,"collectedGems":9,"movements":10},)"
        R"("coin":11,"gem":12,"selectedCharacter":7,"purchasedNonConsumableItems":[1,9,7],"selectedMap":11})";
    struct Case {
        const char* what;
        std::string login;
    };
    // A login reply without a token is still readable, and both cases have to convert to the same
    // text.
    for (const Case& c : {Case{"with a token", R"({"token":"secret",)" + user}, Case{"without a token", "{" + user}}) {
        SCOPED_TRACE(c.what);
        const auto reply = RecordText::Read<LoginResData>(c.login);
        ASSERT_TRUE(reply.record);
        // The expected text starts with the version, so a token that slipped through the
        // conversion would show at its front.
        EXPECT_EQ(RecordText::Write(reply.record->ToGetUserResData()), "{" + user);
    }

    // The owned list keeps "not sent" apart from "sent empty" all the way through.
    struct ListCase {
        // A piece of text with its own leading comma, placed after the first member of each object
        // below.
        const char* member;
        // No value means that the reply did not send the list; an empty vector means that it sent
        // one with nothing in it.
        std::optional<std::vector<ID>> expected;
    };
    // A null counts as not sent. No default takes its place here, unlike in PlayerData, where null
    // leaves [1,9].
    const std::vector<ListCase> lists = {
        {"", std::nullopt},
        {R"(,"purchasedNonConsumableItems":null)", std::nullopt},
        {R"(,"purchasedNonConsumableItems":[])", std::vector<ID>{}},
        {R"(,"purchasedNonConsumableItems":[1,9,4])",
         std::vector<ID>{ID::Tulvermink_Default, ID::Map_Default, ID::Viking_Default}},
    };
    for (const ListCase& l : lists) {
        SCOPED_TRACE(l.member);
        // The std::string around the literal is needed for the first +, because a literal and a
        // const char* cannot be added to each other.
        const auto direct = RecordText::Read<GetUserResData>(std::string(R"({"coin":1)") + l.member + "}");
        ASSERT_TRUE(direct.record);
        EXPECT_EQ(direct.record->PurchasedNonConsumableItems(), l.expected);
        const auto viaLogin = RecordText::Read<LoginResData>(std::string(R"({"token":"t")") + l.member + "}");
        ASSERT_TRUE(viaLogin.record);
        // The login reply has to hold the list as optional too and hand it on unchanged. A
        // conversion that filled in an empty list would fail the first two rows.
        EXPECT_EQ(viaLogin.record->ToGetUserResData().PurchasedNonConsumableItems(), l.expected);
    }
    // Written, an absent list is an empty array.
    EXPECT_NE(Fresh<GetUserResData>().find(R"("purchasedNonConsumableItems":[])"), std::string::npos);
}

TEST(RecordTextTest, BytesThatAreNotUtf8AreReplacedInsteadOfThrowing) {
    PlayerData player;
    // FF cannot occur in UTF-8. The z is not a hex digit, so it ends the escape and stays a letter
    // of its own.
    player.SetUsername("a\xFFz");
    const std::string text = RecordText::Write(player);
    const auto back = RecordText::Read<PlayerData>(text);
    ASSERT_TRUE(back.record);
    // The bad byte comes back as U+FFFD, which is EF BF BD in UTF-8, with its neighbours
    // untouched: three bytes were set and five are read. The original byte is lost, so such a
    // record does not read back as itself.
    EXPECT_EQ(back.record->Username(), "a\xEF\xBF\xBDz");
}

}  // namespace
