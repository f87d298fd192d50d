/*
 * Pins the exact text of the player records by pairing a value built in code with a text spelled
 * out by hand. Score and ScoreText turn the same base number into a score and its text, and
 * FillSignUp and kSignUpText do the same for the sign-up requests. ExpectGolden then compares
 * writing, buffer writing and reading for one record, while ExpectReadGolden first gets its record
 * by reading the text and hands it on. The expected texts do not come from RecordText, so a
 * renamed, reordered or dropped member shows up as a difference. Value and text must be changed
 * together.
 */
#include <gtest/gtest.h>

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

// Every stored and wire record, filled with a value in each member, against the exact text it is
// stored or sent as: both writer forms give these bytes, and the text reads back as the value.
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services::Data;
using Core::InvalidScore;
using Engine::DateTime;
using ID = NonConsumableItemID;

// A string that needs escapes and carries more than ASCII.
const std::string kOdd = "Ça\"ğ\\rı\t🦊/";
// kOdd as it stands inside a record, outer quotes included. The raw string keeps the backslashes,
// so the tab is the two characters \t here, and the quote and the backslash each gain a backslash.
// The slash and the letters outside ASCII stay as they are.
const std::string kOddText = R"("Ça\"ğ\\rı\t🦊/")";

// Builds a score whose members differ from each other and from those of other bases. Score(10) has
// score 11, ticks 638396640000000010, 13 coins, -14 gems and 15 movements. S can be any type with
// these five setters; ScoreData and ScoreResData are used here.
template <class S>
S Score(int base) {
    S score;
    score.SetScore(base + 1);
    // Ticks of this size are past what a double holds exactly: neighbouring doubles are 128 apart
    // here, so a base of 7 would be lost if the number passed through one on its way to or from
    // the text.
    score.SetDate(DateTime::FromTicks(638396640000000000LL + base));
    score.SetCollectedCoin(base + 3);
    // Negative, so that the minus sign is covered wherever a score is nested in another record.
    score.SetCollectedGem(-(base + 4));
    score.SetMovements(base + 5);
    return score;
}

// The text of Score(base), with the same offsets worked out a second time. ScoreText(0) is
// {"score":1,"date":638396640000000000,"collectedCoins":3,"collectedGems":-4,"movements":5}. An
// offset changed in one of the two functions has to change in the other.
std::string ScoreText(int base) {
    return R"({"score":)" + std::to_string(base + 1) + R"(,"date":)" + std::to_string(638396640000000000LL + base) +
           R"(,"collectedCoins":)" + std::to_string(base + 3) + R"(,"collectedGems":)" + std::to_string(-(base + 4)) +
           R"(,"movements":)" + std::to_string(base + 5) + "}";
}

// Takes one record through both writers and the reader. T needs operator== and has to be a type
// RecordText can read and write. The function returns void because ASSERT_EQ leaves it with a
// plain return; the calling test then goes on to its next record.
template <class T>
void ExpectGolden(const char* record, const T& value, const std::string& golden) {
    // Adds the record's name to a failure below, which would otherwise point at the same few lines
    // for each type.
    SCOPED_TRACE(record);
    EXPECT_EQ(RecordText::Write(value), golden);
    // Starts with other text on purpose: a WriteTo that appended instead of replacing would leave
    // "left over" in front of the golden text.
    std::string buffer = "left over";
    RecordText::WriteTo(buffer, value);
    EXPECT_EQ(buffer, golden);
    const RecordTextResult<T> back = RecordText::Read<T>(golden);
    // Stops here on any other status, since the next line dereferences the optional record.
    ASSERT_EQ(back.status, RecordTextStatus::Read);
    EXPECT_EQ(*back.record, value);
}

// For the replies the game only reads (no setters): the golden text read, then written in both
// forms, gives itself again.
template <class T>
void ExpectReadGolden(const char* record, const std::string& golden) {
    SCOPED_TRACE(record);
    const RecordTextResult<T> read = RecordText::Read<T>(golden);
    ASSERT_EQ(read.status, RecordTextStatus::Read);
    // Shows that the text really set something, so the golden text passed in needs at least one
    // value that differs from the member's default.
    EXPECT_NE(*read.record, T{});
    // From here the record counts as the value: it is written both ways and the result is read
    // once more.
    ExpectGolden(record, *read.record, golden);
}

// Sets the members that the three sign-up requests share. What sets them apart, such as the email
// or the Apple ID, is left to the caller. The values must match kSignUpText.
template <class T>
void FillSignUp(T& r) {
    r.SetUsername(kOdd);
    r.SetVersion(3);
    r.SetWeeklyHighScoreRes(Score<ScoreData>(10));
    r.SetAllTimeHighScoreRes(Score<ScoreData>(20));
    // The lowest int, written as a subtraction because 2147483648 alone does not fit an int. With
    // the highest int on the next line, both ends of the range are covered.
    r.SetCoin(-2147483647 - 1);
    r.SetGem(2147483647);
    r.SetSelectedCharacterID(ID::Vega_Heart);
    // The list keeps its order and is not sorted: 8, 11, -3. The cast puts a bare number into the
    // enum, which has to come through writing and reading as that same number.
    r.SetPurchasedNonConsumableItems({ID::Vega_Heart, ID::Map_Castle, static_cast<ID>(-3)});
    r.SetSelectedMapID(ID::Map_Castle);
}

// Stops after selectedMap without a closing brace, so each sign-up request can add its own members
// and close the object. It is built from kOddText at start-up and must stay below it, because
// globals in one source file are initialised in the order they are defined.
const std::string kSignUpText = R"({"username":)" + kOddText + R"(,"version":3,"weeklyHighScore":)" + ScoreText(10) +
                                R"(,"allTimeHighScore":)" + ScoreText(20) +
                                R"(,"coin":-2147483648,"gem":2147483647,"selectedCharacter":8,)"
                                R"("purchasedNonConsumableItems":[8,11,-3],"selectedMap":11)";

TEST(RecordGoldenTest, EveryStoredRecordIsWrittenAsItsGoldenTextAndReadBack) {
    ScoreData score = Score<ScoreData>(0);
    ExpectGolden("ScoreData", score, ScoreText(0));
    ExpectGolden("ScoreResData", Score<ScoreResData>(7), ScoreText(7));

    AuthData auth;
    auth.SetEmail("e@x");
    auth.SetPassword(kOdd);
    ExpectGolden("AuthData", auth, R"({"email":"e@x","password":)" + kOddText + "}");

    PlayerData player;
    player.SetToken("tok");
    player.SetVersion(7);
    player.SetUsername(kOdd);
    player.SetName("Ada");
    // An empty string is a value too: the member is written as "" and not left out.
    player.SetSurname("");
    player.SetCoin(-5);
    player.SetGem(2147483647);
    player.SetSelectedCharacter(ID::Viking_Rabbit);
    // Items are written as numbers, here [1,9,6,0], so NotDefined goes out as 0 and is not
    // filtered from the list.
    player.SetPurchasedNonConsumableItems({ID::Tulvermink_Default, ID::Map_Default, ID::Viking_Rabbit, ID::NotDefined});
    player.SetAuthData(auth);
    // The setter and the text use different names: the weekly score is stored as "eventScoreData".
    player.SetWeeklyScoreData(Score<ScoreData>(30));
    player.SetAllTimeScoreData(Score<ScoreData>(40));
    player.SetSelectedMap(ID::Map_Viking);
    ExpectGolden("PlayerData", player,
                 R"({"token":"tok","version":7,"username":)" + kOddText +
                     R"(,"name":"Ada","surname":"","coin":-5,"gem":2147483647,"selectedCharacter":6,)"
                     R"("purchasedNonConsumableItems":[1,9,6,0],"authData":{"email":"e@x","password":)" +
                     kOddText + R"(},"eventScoreData":)" + ScoreText(30) + R"(,"allTimeScoreData":)" + ScoreText(40) +
                     R"(,"selectedMap":10})");

    CurrentEvent event;
    event.SetId(kOdd);
    // The two dates are the ends of the 64-bit range. Each has to appear with its full digits,
    // which a detour through a double or a 32-bit integer would not give.
    event.SetStartDate(DateTime::FromTicks(-9223372036854775807LL - 1));
    event.SetEndDate(DateTime::FromTicks(9223372036854775807LL));
    ExpectGolden("CurrentEvent", event,
                 R"({"id":)" + kOddText + R"(,"startDate":-9223372036854775808,"endDate":9223372036854775807})");

    InvalidScore invalid;
    // Three different scores show that the list keeps its order and is joined by commas with none
    // at the end.
    invalid.SetInvalidScores({Score<ScoreData>(1), Score<ScoreData>(2), Score<ScoreData>(3)});
    ExpectGolden("InvalidScore", invalid,
                 R"({"invalidScores":[)" + ScoreText(1) + "," + ScoreText(2) + "," + ScoreText(3) + "]}");
}

TEST(RecordGoldenTest, EveryRequestIsSentAsItsGoldenTextAndReadBack) {
    TokenReqData token;
    token.SetToken(kOdd);
    ExpectGolden("TokenReqData", token, R"({"token":)" + kOddText + "}");

    SetCoinReqData coin;
    coin.SetToken("t");
    coin.SetCoin(250);
    ExpectGolden("SetCoinReqData", coin, R"({"token":"t","coin":250})");

    SetGemReqData gem;
    gem.SetToken("t");
    gem.SetGem(-1);
    ExpectGolden("SetGemReqData", gem, R"({"token":"t","gem":-1})");

    SelectCharacterReqData character;
    character.SetToken("t");
    // The enum goes out as its number, 3 for this character, and not as its name. The map and item
    // requests below do the same.
    character.SetSelectedCharacter(ID::Tulvermink_Fire);
    ExpectGolden("SelectCharacterReqData", character, R"({"token":"t","selectedCharacter":3})");

    SelectMapReqData map;
    map.SetToken("t");
    map.SetSelectedMap(ID::Map_Viking);
    ExpectGolden("SelectMapReqData", map, R"({"token":"t","selectedMap":10})");

    AddNonConsumablePurchasedItemReqData item;
    item.SetToken("t");
    item.SetPurchasedNonConsumableItem(ID::Viking_Wise);
    ExpectGolden("AddNonConsumablePurchasedItemReqData", item, R"({"token":"t","purchasedNonConsumableItem":5})");

    SetNameAndSurnameReq names;
    names.SetToken("t");
    names.SetName(kOdd);
    names.SetSurname("S");
    ExpectGolden("SetNameAndSurnameReq", names, R"({"token":"t","name":)" + kOddText + R"(,"surname":"S"})");

    // Carries the scores as "weeklyHighScore" and "allTimeHighScore" although the setters end in
    // Res. Unlike the sign-up text it has no selectedMap, so its list of items comes last.
    SetUserReqData user;
    user.SetToken("t");
    user.SetVersion(4);
    user.SetWeeklyHighScoreRes(Score<ScoreData>(50));
    user.SetAllTimeHighScoreRes(Score<ScoreData>(60));
    user.SetCoin(9);
    user.SetGem(8);
    user.SetSelectedCharacterID(ID::Tulvermink_Ninja);
    user.SetPurchasedNonConsumableItems({ID::Tulvermink_Ninja, ID::Map_Default});
    ExpectGolden("SetUserReqData", user,
                 R"({"token":"t","version":4,"weeklyHighScore":)" + ScoreText(50) + R"(,"allTimeHighScore":)" +
                     ScoreText(60) + R"(,"coin":9,"gem":8,"selectedCharacter":2,"purchasedNonConsumableItems":[2,9]})");

    // The score's members lie flat beside the token instead of in a nested object, and the token
    // comes last, while the other requests here that carry a token put it first.
    SetHighScoreReqData high;
    high.SetScore(5);
    high.SetDate(DateTime::FromTicks(6));
    high.SetCollectedCoin(7);
    high.SetCollectedGem(8);
    high.SetMovements(9);
    high.SetToken(kOdd);
    ExpectGolden("SetHighScoreReqData", high,
                 R"({"score":5,"date":6,"collectedCoins":7,"collectedGems":8,"movements":9,"token":)" + kOddText +
                     "}");

    SignInReqData signIn;
    // Fills the shared part first; email and password then follow selectedMap in the text, where
    // kSignUpText was left open.
    FillSignUp(signIn);
    signIn.SetEmail("a@b");
    signIn.SetPassword(kOdd);
    ExpectGolden("SignInReqData", signIn, kSignUpText + R"(,"email":"a@b","password":)" + kOddText + "}");

    SignInGoogleReqData signInGoogle;
    FillSignUp(signInGoogle);
    signInGoogle.SetGooglePlayID("g-1");
    ExpectGolden("SignInGoogleReqData", signInGoogle, kSignUpText + R"(,"googlePlayID":"g-1"})");

    SignInAppleReqData signInApple;
    FillSignUp(signInApple);
    signInApple.SetAppleID("a-1");
    ExpectGolden("SignInAppleReqData", signInApple, kSignUpText + R"(,"appleID":"a-1"})");

    LoginReqData login;
    login.SetEmail("a@b");
    login.SetPassword(kOdd);
    ExpectGolden("LoginReqData", login, R"({"email":"a@b","password":)" + kOddText + "}");

    LoginGoogleReqData loginGoogle;
    loginGoogle.SetGooglePlayID("g-2");
    ExpectGolden("LoginGoogleReqData", loginGoogle, R"({"googlePlayID":"g-2"})");

    LoginAppleReqData loginApple;
    loginApple.SetAppleID("a-2");
    ExpectGolden("LoginAppleReqData", loginApple, R"({"appleID":"a-2"})");
}

TEST(RecordGoldenTest, EveryReplyIsReadFromItsGoldenTextAndWrittenBack) {
    // The reverse of kSignUpText: the closing brace is there and the opening one is not, so the
    // same text serves as a whole user reply after "{" and as a login reply after its token.
    // Replies name the scores "weeklyHighScoreRes" and "allTimeHighScoreRes", unlike the requests.
    const std::string user = R"("version":7,"username":)" + kOddText + R"(,"name":"Ada","surname":"L",)"
                             R"("weeklyHighScoreRes":)" +
                             ScoreText(70) + R"(,"allTimeHighScoreRes":)" + ScoreText(80) +
                             R"(,"coin":100,"gem":3,"selectedCharacter":5,"purchasedNonConsumableItems":[1,9,5,42],)"
                             R"("selectedMap":11})";

    GetUserResData getUser;
    getUser.SetVersion(7);
    getUser.SetUsername(kOdd);
    getUser.SetName("Ada");
    getUser.SetSurname("L");
    getUser.SetWeeklyHighScoreRes(Score<ScoreResData>(70));
    getUser.SetAllTimeHighScoreRes(Score<ScoreResData>(80));
    getUser.SetCoin(100);
    getUser.SetGem(3);
    getUser.SetSelectedCharacter(ID::Viking_Wise);
    // The list has to be set for the round trip: one that was not set is written as [] and would
    // read back as an empty list, not as an absent one.
    getUser.SetPurchasedNonConsumableItems(std::vector<ID>{ID::Tulvermink_Default, ID::Map_Default, ID::Viking_Wise,
                                                           static_cast<ID>(42)});
    getUser.SetSelectedMap(ID::Map_Castle);
    ExpectGolden("GetUserResData", getUser, "{" + user);

    ExpectReadGolden<LoginResData>("LoginResData", R"({"token":"tok",)" + user);

    SignInResData signIn;
    signIn.SetToken(kOdd);
    ExpectGolden("SignInResData", signIn, R"({"token":)" + kOddText + "}");

    ExpectReadGolden<LoginSignInErrorResData>(
        "LoginSignInErrorResData", R"({"errors":{"email":"1","password":"2","username":"3","name":"4","surname":)" +
                                       kOddText + R"(,"serverError":"6","appleID":"7","googlePlayID":"8"}})");

    // The same eight members as inside "errors" above, this time through the setters, with a
    // different value in each so that a setter tied to the wrong name is noticed.
    LoginSignInErrorContentResData content;
    content.SetEmail("1");
    content.SetPassword("2");
    content.SetUsername("3");
    content.SetName("4");
    content.SetSurname("5");
    content.SetServerError(kOdd);
    content.SetAppleID("7");
    content.SetGooglePlayID("8");
    ExpectGolden("LoginSignInErrorContentResData", content,
                 R"({"email":"1","password":"2","username":"3","name":"4","surname":"5","serverError":)" + kOddText +
                     R"(,"appleID":"7","googlePlayID":"8"})");

    SuccessResData success;
    success.SetSuccess(true);
    ExpectGolden("SuccessResData", success, R"({"success":true})");

    VersionResData version;
    version.SetVersion(-12);
    ExpectGolden("VersionResData", version, R"({"version":-12})");

    EventResData event;
    event.SetId("e-3");
    event.SetStartDate(DateTime::FromTicks(10));
    event.SetEndDate(DateTime::FromTicks(638396640000000000LL));
    ExpectGolden("EventResData", event, R"({"id":"e-3","startDate":10,"endDate":638396640000000000})");

    ExpectReadGolden<UserIDResData>("UserIDResData", R"({"id":)" + kOddText + "}");
    ExpectReadGolden<BanCheckResData>("BanCheckResData",
                                      R"({"isBanned":true,"reason":)" + kOddText + R"(,"banExpireTime":-77})");
    ExpectReadGolden<Leaderboard>("Leaderboard", R"({"username":)" + kOddText + R"(,"score":-30})");
    // The rank is 2 because a new record already holds -1 there.
    ExpectReadGolden<LeaderboardRes>(
        "LeaderboardRes", R"({"leaderboard":[{"username":"a","score":30},{"username":)" + kOddText +
                              R"(,"score":20}],"biletCount":3,"eventEnd":99,"userScore":20,"userRank":2})");
    ExpectReadGolden<LearnTicketStatusRes>(
        "LearnTicketStatusRes",
        R"({"userHasTicket":true,"ticketExpirationTime":1,"eventWaitingEnd":-2,"userNotWonTicket":true,)"
        R"("userWonTicket":true,"userNotEnteredName":true,"name":)" +
            kOddText + R"(,"surname":"s"})");
    // This record writes no members, so what is read equals a new one. It goes through
    // ExpectGolden because the check in ExpectReadGolden for a difference from the default would
    // fail.
    ExpectGolden("AuthResData", AuthResData{}, "{}");
}

}  // namespace
