/*
 * Drives the ticket panel through its logged-out, winner, loser and error states against the fake
 * backend, checking which view shows and which requests go out. A test makes its player first,
 * primes a reply where it needs one, then opens the panel, whose status request to
 * /getuserticketstatus decides the view. The name form is reached by that same path; a submission
 * goes to /setnameandsurname and, when it succeeds, leads back to another status request. Request
 * counts are relative to the last clearing of the fake's log, so the order of priming, clearing
 * and acting matters in each test.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LeaderboardTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace LeaderboardTests {
namespace {

using BackendTests::kHour;
using BackendTests::kNow;
using TestSupport::FakeBackend;

// Builds the body of a status reply. Both times are set from the shared kNow: the ticket expires 5
// * 24 hours later and the wait ends 7 hours later, which is why the panel's counters are expected
// to read 5 days and 7 hours.
std::string Status(bool hasTicket, bool won, bool notEnteredName, bool notWon, std::string name = "",
                   std::string surname = "") {
    return nlohmann::ordered_json{{"userHasTicket", hasTicket},
                                  {"ticketExpirationTime", kNow + 5 * 24 * kHour},
                                  {"eventWaitingEnd", kNow + 7 * kHour},
                                  {"userNotWonTicket", notWon},
                                  {"userWonTicket", won},
                                  {"userNotEnteredName", notEnteredName},
                                  {"name", name},
                                  {"surname", surname}}
        .dump();
}

class TicketPanelTest : public LeaderboardPanelsTest {
protected:
    // The names of the views shown now.
    std::vector<std::string> ShownViews() const {
        // The views are visited in a fixed order, so a result with two names would have a
        // predictable order too. Comparing the whole vector also catches a second view left active
        // beside the right one.
        const UI::TicketPanel::Parts& v = ticket->Views();
        std::vector<std::string> shown;
        for (const auto* view : {&v.notLoggedInPanel, &v.notWonTicketPanel, &v.wonTicketPanelButWaitingName,
                                 &v.wonTicketPanelWaitingOthers, &v.wonTicketPanel, &v.errorPanel})
            if (Shown(view->Get())) shown.push_back(view->Get()->name());
        return shown;
    }
    void OpenAndFetch() {
        // The fetch runs over several frames, so the views may be read once the loading circle is
        // gone. A failed assertion here leaves this helper but not the calling test.
        OpenTicket();
        ASSERT_TRUE(Fetched(ticket->Views().loadingCircle.Get()));
    }
    // Opens the name form of a winner.
    void OpenForm() {
        // Won with no name entered is the flag pair that leads to the form. The log is cleared at
        // the end so that a test's counts start at zero after this first status request.
        fake.SetReply("/getuserticketstatus", Status(false, true, true, false));
        OpenAndFetch();
        ASSERT_EQ(ShownViews(), std::vector<std::string>{"EnterName"});
        fake.ClearLog();
    }
    void Submit(const std::string& name, const std::string& surname) {
        ticket->Views().nameInputField->SetText(name);
        ticket->Views().surnameInputField->SetText(surname);
        // The click goes through the event system, so the button has to be reachable as it is for
        // a player.
        ASSERT_TRUE(events->Click(*ticket->Views().nameSubmitButton.Get()));
    }
};

TEST_F(TicketPanelTest, LoggedOutOnlyTheNotLoggedInViewShowsAndNothingIsSent) {
    Player("");
    OpenAndFetch();
    EXPECT_EQ(ShownViews(), std::vector<std::string>{"NotLoggedIn"});
    // Without a token the panel settles on its view with no request, so the zero here covers the
    // whole opening.
    EXPECT_EQ(fake.CountPath("/getuserticketstatus"), 0);
    EXPECT_TRUE(Shown(ticket->Views().closeButton->gameObject()));
}

TEST_F(TicketPanelTest, TheFirstRuleThatHoldsPicksTheOneViewShown) {
    Player("token-1");
    struct Case {
        const char* name;
        std::string reply;  // empty: the request fails
        std::vector<std::string> views;
    };
    // The rows run from the strongest rule to the weakest, with later flags left on to prove the
    // order. The first row sets all four flags and still expects Won; the second drops only the
    // ticket and expects EnterName. With no flag set, no view shows.
    const std::vector<Case> cases = {
        {"holds the ticket", Status(true, true, true, true, "Ada", "Yıldız"), {"Won"}},
        {"won, no name yet", Status(false, true, true, true), {"EnterName"}},
        {"won, waiting for the others", Status(false, true, false, true), {"WaitingOthers"}},
        {"not won", Status(false, false, false, true), {"NotWon"}},
        {"no flag", Status(false, false, false, false), {}},
        {"no connection", "", {"Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply.empty())
            fake.AddFault("/getuserticketstatus", {FakeBackend::FaultKind::Status, 500, "", 0});
        else
            fake.SetReply("/getuserticketstatus", c.reply);
        // Each opening hides what the last one showed.
        OpenAndFetch();
        EXPECT_EQ(ShownViews(), c.views);
        ticket->ClosePanel();
    }
    // One request per opening: six cases, six requests, the failed one included.
    EXPECT_EQ(fake.CountPath("/getuserticketstatus"), static_cast<int>(cases.size()));
    // The ticket holder's view: the names as sent and the time until the ticket expires.
    EXPECT_EQ(ticket->Views().nameAndSurnameText->text(), "Ada Yıldız");
    // These texts are read after the error case. The names came with the first row and the later
    // replies carried empty ones, so the views must have kept what they were given.
    Engine::Transform* expires = ticket->Views().ticketExpirationTime->transform();
    EXPECT_EQ(TextOf(expires, "Units/Days/Value"), "5");
    Engine::Transform* waiting = ticket->Views().waitingTime->transform();
    EXPECT_EQ(TextOf(waiting, "Units/Hours/Value"), "7");
}

TEST_F(TicketPanelTest, NamesAreCheckedInUtf16UnitsBeforeAnythingIsSent) {
    Player("token-1");
    OpenForm();
    // The emoji is four bytes in UTF-8, one code point and two UTF-16 units. So 98 letters plus it
    // make 100 units, and 99 letters plus it make 101 units though only 100 code points. Counting
    // bytes or code points would give a wrong verdict on these rows.
    const std::string emoji = "\xF0\x9F\x99\x82";  // two units
    const std::string hundred = std::string(98, 'a') + emoji;
    const std::string hundredAndOne = std::string(99, 'a') + emoji;  // 100 code points
    struct Case {
        const char* name;
        std::string first, last;
        bool sent;
    };
    // Lengths from 2 to 100 units pass, both ends included, and the surname is held to the upper
    // limit as well.
    const std::vector<Case> cases = {
        {"one unit", "A", "Yıldız", false},
        {"101 units", "Ada", std::string(101, 'b'), false},
        {"two units", "Al", "Ok", true},
        {"an emoji is two units", emoji, "Ok", true},
        {"101 units with an emoji", hundredAndOne, "Ok", false},
        {"100 units with an emoji", hundred, "Ok", true},
    };
    // "token-1" is no account of the fake's, so every submission it gets fails.
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Submit(c.first, c.last);
        ASSERT_TRUE(Settle());
        // The count keeps growing over the rows, so each row is compared with the total before it.
        EXPECT_EQ(fake.CountPath("/setnameandsurname"), sent + (c.sent ? 1 : 0));
        sent = fake.CountPath("/setnameandsurname");
        // A refusal blinks the length rule; a failed submission the other message.
        EXPECT_EQ(Shown(ticket->Views().nameSubmitErrorText->gameObject()), !c.sent);
        EXPECT_EQ(Shown(ticket->Views().internalErrorText->gameObject()), c.sent);
    }
    const auto requests = fake.Requests();
    ASSERT_FALSE(requests.empty());
    // The last row is one that is sent, so the newest request holds its 100-unit name, uncut.
    const nlohmann::json last = nlohmann::json::parse(requests.back().body);
    EXPECT_EQ(last.value("token", ""), "token-1");
    EXPECT_EQ(last.value("name", ""), hundred);
    EXPECT_EQ(last.value("surname", ""), "Ok");
}

TEST_F(TicketPanelTest, ASecondRefusalDuringTheBlinkEndsAtTheAuthoredAlpha) {
    Player("token-1");
    OpenForm();
    Engine::Text* error = ticket->Views().nameSubmitErrorText.Get();
    // Read before the first blink starts, while the colour is still untouched.
    const float authored = error->color().a;
    Submit("A", "Ok");
    Step(3);  // mid-blink, dimmed
    EXPECT_LT(error->color().a, authored);
    // The second blink starts from a dimmed text. If it took that alpha as its resting value, the
    // message would stay faint after the 60 frames below.
    Submit("A", "Ok");
    Step(60);
    EXPECT_TRUE(Shown(error->gameObject()));
    EXPECT_FLOAT_EQ(error->color().a, authored);
}

TEST_F(TicketPanelTest, ASuccessfulSubmissionFetchesTheStatusAgain) {
    // A real account is needed here, because the fake refuses names for a token it does not know.
    const std::string token = fake.CreateAccount("ada@example.com", "secret-1", "Ada");
    Player(token);
    OpenForm();
    // Replaced while the form is open: the form came from the old reply, and the status request
    // after the submission gets this one, with the name no longer missing.
    fake.SetReply("/getuserticketstatus", Status(false, true, false, false));
    Submit("Ada", "Yıldız");
    ASSERT_TRUE(Settle());
    const auto account = fake.FindAccount(token);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->user.value("name", ""), "Ada");
    EXPECT_EQ(account->user.value("surname", ""), "Yıldız");
    EXPECT_EQ(fake.CountPath("/setnameandsurname"), 1);
    EXPECT_EQ(fake.CountPath("/getuserticketstatus"), 1);
    EXPECT_EQ(ShownViews(), std::vector<std::string>{"WaitingOthers"});
    EXPECT_FALSE(Shown(ticket->Views().internalErrorText->gameObject()));
    // The form keeps what was typed.
    EXPECT_EQ(ticket->Views().nameInputField->text(), "Ada");
}

TEST_F(TicketPanelTest, ASubmissionAnsweredAfterTheMenuIsGoneRunsNothing) {
    Player("token-1");
    OpenForm();
    // The held request stays unanswered until ReleaseHolds, which leaves time to remove the menu
    // in between.
    fake.AddFault("/setnameandsurname", {FakeBackend::FaultKind::Hold, 0, "", 0});
    Submit("Ada", "Yıldız");
    // The request must have reached the fake before the menu goes, or there would be no late
    // answer to test.
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/setnameandsurname") == 1; }));
    Engine::Destroy(manager->gameObject());
    // Destruction takes effect with the frame, so one has to pass before the answer is let
    // through.
    Step();
    fake.ReleaseHolds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.CountPath("/getuserticketstatus"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace LeaderboardTests
