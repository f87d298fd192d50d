/*
 * Plays one long session through the whole game: a guest takes a name, signs up, views the
 * leaderboard, enters the names for a won ticket, logs out and logs into another account. Each
 * stage starts from the state the previous one left, so the stages can't be reordered. The fake
 * backend's canned replies are set before the tap that fetches them, and after a tap the test
 * waits for requests to finish before it looks at the panels. The helpers carry the repeated steps
 * of tapping, typing, waiting and restarting.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "FakeBackend.h"
#include "General/SingletonRule.h"
#include "NetStepper.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/BackendSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "UI/Panels/Leaderboard/LeaderboardPanel.h"
#include "UI/Panels/Leaderboard/TicketPanel.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Backend/BackendTestFixture.h"

namespace AccountPanelsTests {
namespace {

using namespace TulverminkRemaster;
using BackendTests::kHour;
using BackendTests::kNow;
using Services::NewRemoteDataApplier;
using Services::PlayerDataController;

// The game from its init scene on a fresh data folder, against the fake backend; every tap goes
// through the hit test of the menu's event system and every text is typed into its field.
class AccountFlowTest : public BackendTests::WholeGameBackendTest {
protected:
    void SetUp() override {
        WholeGameBackendTest::SetUp();
        // The event and ticket times in the canned replies are offsets from this same moment, so
        // the game sees them as lying hours ahead.
        clock.SetUtcTicks(kNow);
        Engine::Time::SetClock(&clock);
    }
    void TearDown() override {
        WholeGameBackendTest::TearDown();
        // Comes after the base teardown, so the manual clock stays in force while the game is
        // taken down. It has to be cleared at all because the clock is a member of the fixture and
        // ends with it.
        Engine::Time::SetClock(nullptr);
    }

    // Nothing in flight for a few frames, so every reply has been handled and every movement ended.
    static bool Settle() {
        int idle = 0;
        return TestSupport::RunUntil(
            [&] {
                // Any open request sets the count back to 0, so 60 idle frames in a row are
                // needed. A reply that sets off another request therefore starts the wait afresh.
                idle = Engine::HttpClient::OpenCount() == 0 ? idle + 1 : 0;
                return idle >= 60;
            },
            20.0);
    }
    static bool Tap(Engine::Button* button) {
        Engine::EventSystem* system = Engine::EventSystem::current();
        // With no event system or no button the tap counts as failed, so the caller's assertion
        // reports it instead of a crash.
        return system && button && system->Click(*button);
    }
    static void TypeInto(Engine::InputField* field, const std::string& text) {
        // A failure here leaves only this helper; the calling test goes on to its next line.
        ASSERT_NE(field, nullptr);
        // The field is emptied first, since inserting adds to the text already there.
        field->SetText("");
        field->InsertText(text);
        field->EndEdit();
    }
    // Asks for the whole hierarchy, so a panel that is active itself but sits under an inactive
    // parent counts as hidden. Null counts as hidden too.
    static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }
    // Looked up on each call, so that after a restart the helpers reach the instance then current.
    // The menu must be up, as the result is dereferenced unchecked.
    static UI::MenuUIManager& Menu() { return *UI::MenuUIManager::Instance(); }
    static UI::MainMenuPanel& MainMenu() { return *UI::MainMenuPanel::Instance(); }
    static UI::SettingsPanel& Settings() { return *Menu().GetSettingsPanel(); }

    // The first launch's user-name question, answered.
    void NameThePlayer(const std::string& name) {
        UI::SetUserNamePanel* popup = UI::GlobalUIManager::Instance()->GetSetUserNamePanel();
        ASSERT_TRUE(Shown(popup));
        TypeInto(popup->UserNameInputField(), name);
        ASSERT_TRUE(Tap(popup->ApplyButton()));
        ASSERT_TRUE(Settle());
        // The popup has to close as well, because it would otherwise still be up when the next
        // stage taps the menu.
        ASSERT_FALSE(Shown(popup));
    }
    void OpenSettings() {
        ASSERT_TRUE(Tap(MainMenu().SettingsButton()));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Shown(&Settings()));
    }
    // Yes on the account question, then the start-up it runs once more, up to the settled menu.
    void AnswerYesAndRestart() {
        UI::YesNoPopupPanel* question = Menu().GetYesNoPopupPanel();
        ASSERT_TRUE(Shown(question));
        ASSERT_TRUE(Tap(question->YesButton()));
        // The applier is looked up again at every poll and has to exist throughout. Only when it
        // reports that it is done does the wait for the menu begin.
        ASSERT_TRUE(TestSupport::RunUntil([] { return !NewRemoteDataApplier::Instance()->Applying(); }, 30.0));
        ASSERT_TRUE(SettleOnMenu());
    }

    Engine::ManualClock clock;
};

TEST_F(AccountFlowTest, AGuestSignsUpPlaysTheBoardAndTheTicketThenLogsIntoAnotherAccount) {
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    ASSERT_TRUE(SettleOnMenu());
    // Kept for the end of the test, which checks that the same object has lived through both
    // restarts.
    Scenes::GameInitializer* startup = Scenes::GameInitializer::Instance();
    // An assertion that fails inside a helper only returns from that helper; this wrapper is what
    // stops the test there as well.
    ASSERT_NO_FATAL_FAILURE(NameThePlayer("kaplan1"));

    // Sign-up by e-mail from the settings; the settings turn to the logged-in view in place.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    EXPECT_TRUE(Shown(Settings().LoginSignInPanel()));
    ASSERT_TRUE(Tap(Settings().SignInButton()));
    ASSERT_TRUE(Settle());
    UI::SignInPanel& signUp = *Menu().GetSignInPanel();
    ASSERT_TRUE(Shown(&signUp));
    TypeInto(signUp.EmailField(), "ayse@example.com");
    // Deliberately differs from the guest's name: the account must come out as kaplan1, so the
    // name already in use wins over the one typed here.
    TypeInto(signUp.UsernameField(), "typed_name");
    TypeInto(signUp.PasswordField(), "secret1");
    TypeInto(signUp.PasswordSecondField(), "secret1");
    ASSERT_TRUE(Tap(signUp.SignInButton()));
    ASSERT_TRUE(Settle());
    // A guest has an empty token, so a filled one shows that the sign-up went through. The board
    // and ticket stages below use it to find this account's requests and record.
    const std::string token = PlayerDataController::Instance()->GetToken();
    ASSERT_FALSE(token.empty());
    const auto account = fake.FindAccount(token);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->email, "ayse@example.com");
    EXPECT_EQ(account->user["username"], "kaplan1");
    EXPECT_FALSE(Shown(&signUp));
    EXPECT_TRUE(Shown(&Settings()));
    EXPECT_FALSE(Shown(Settings().LoginSignInPanel()));
    EXPECT_TRUE(Shown(Settings().PlayerIDParent()));
    EXPECT_EQ(Settings().UsernameText()->text(), "kaplan1");
    EXPECT_EQ(Settings().PlayerIDText()->text(), token);  // the fake's id is the token
    ASSERT_TRUE(Tap(Settings().CloseButton()));
    ASSERT_TRUE(Settle());

    // The board, fetched with the token, shows the own row outlined at its rank.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    rows.push_back({{"username", "leader"}, {"score", 900}});
    rows.push_back({{"username", "kaplan1"}, {"score", 500}});
    rows.push_back({{"username", "third"}, {"score", 300}});
    fake.SetReply("/leaderboard", nlohmann::ordered_json{{"leaderboard", rows},
                                                         {"biletCount", 1},
                                                         {"eventEnd", kNow + 50 * kHour},
                                                         {"userScore", 500},
                                                         {"userRank", 2}}
                                      .dump());
    ASSERT_TRUE(Tap(MainMenu().LeaderboardButton()));
    ASSERT_TRUE(Settle());
    UI::LeaderboardPanel& board = *Menu().GetLeaderboardPanel();
    ASSERT_TRUE(Shown(&board));
    Engine::Transform* list = board.LeaderboardPlayerContainer()->transform();
    ASSERT_EQ(list->childCount(), 3);
    // Rank 2 is the second row, index 1. The row before it is checked for having no outline, so
    // marking every row would not pass.
    Engine::Transform* own = list->GetChild(1);
    EXPECT_EQ(own->Find("Name")->gameObject()->GetComponent<Engine::Text>()->text(), "kaplan1");
    EXPECT_TRUE(own->Find("Outline")->gameObject()->activeSelf());
    EXPECT_FALSE(list->GetChild(0)->Find("Outline")->gameObject()->activeSelf());
    // A request without a token reads as an empty string here and fails the comparison. The loop
    // alone would pass with no requests at all; the three rows checked above show that the reply
    // arrived.
    for (const auto& r : fake.Requests())
        if (r.path == "/leaderboard") EXPECT_EQ(nlohmann::json::parse(r.body).value("token", ""), token);
    ASSERT_TRUE(Tap(board.CloseButton()));
    ASSERT_TRUE(Settle());

    // A won ticket asks for the names; the submission stores them and fetches the status again.
    const auto status = [](bool notEnteredName) {
        return nlohmann::ordered_json{{"userHasTicket", false},    {"ticketExpirationTime", kNow + 120 * kHour},
                                      {"eventWaitingEnd", kNow + 7 * kHour}, {"userNotWonTicket", false},
                                      {"userWonTicket", true},     {"userNotEnteredName", notEnteredName},
                                      {"name", ""},                {"surname", ""}}
            .dump();
    };
    fake.SetReply("/getuserticketstatus", status(true));
    ASSERT_TRUE(Tap(MainMenu().TicketButton()));
    ASSERT_TRUE(Settle());
    UI::TicketPanel& ticket = *Menu().GetTicketPanel();
    const UI::TicketPanel::Parts& views = ticket.Views();
    ASSERT_TRUE(Shown(views.wonTicketPanelButWaitingName.Get()));
    // Swapped before the names are submitted, because the submission fetches the status again and
    // that second reply is what moves the panel on.
    fake.SetReply("/getuserticketstatus", status(false));
    TypeInto(views.nameInputField.Get(), "Ayşe");
    TypeInto(views.surnameInputField.Get(), "Yıldız");
    ASSERT_TRUE(Tap(views.nameSubmitButton.Get()));
    ASSERT_TRUE(Settle());
    // Exactly one submission: a second one from the same tap would fail here.
    EXPECT_EQ(fake.CountPath("/setnameandsurname"), 1);
    EXPECT_EQ(fake.FindAccount(token)->user.value("name", ""), "Ayşe");
    EXPECT_EQ(fake.FindAccount(token)->user.value("surname", ""), "Yıldız");
    // The view that asks for names gives way to the one that waits for the other winners.
    EXPECT_FALSE(Shown(views.wonTicketPanelButWaitingName.Get()));
    EXPECT_TRUE(Shown(views.wonTicketPanelWaitingOthers.Get()));
    ASSERT_TRUE(Tap(views.closeButton.Get()));
    ASSERT_TRUE(Settle());

    // Log out, Yes: start-up runs again on a fresh guest record.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(Tap(Settings().LogoutButton()));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(AnswerYesAndRestart());
    EXPECT_EQ(PlayerDataController::Instance()->GetToken(), "");
    // The fresh guest record has no name yet, so the first-launch question comes up again and has
    // to be answered before the menu can be used.
    ASSERT_NO_FATAL_FAILURE(NameThePlayer("guest2"));

    // A login to another account, answered Yes, runs start-up once more with that account's record.
    const std::string other = fake.CreateAccount("mert@example.com", "secret2", "mert_d", 7);
    nlohmann::ordered_json otherUser = TestSupport::FakeBackend::FreshUser("mert_d", 7);
    // A recognisable amount, checked at the end to show that this account's record was the one
    // applied.
    otherUser["coin"] = 321;
    fake.SetUser(other, otherUser);
    // Logged out, the board offers the login: its button closes the board and opens the settings.
    fake.SetReply("/leaderboardpure", nlohmann::ordered_json{{"leaderboard", rows}, {"biletCount", 1},
                                                             {"eventEnd", kNow + 50 * kHour}}
                                          .dump());
    // The logged-out board has its own path, and its reply carries the same rows but no score or
    // rank of the user.
    ASSERT_TRUE(Tap(MainMenu().LeaderboardButton()));
    ASSERT_TRUE(Settle());
    // Asked of the menu again instead of reusing the earlier reference, since start-up has run in
    // between.
    UI::LeaderboardPanel& pureBoard = *Menu().GetLeaderboardPanel();
    ASSERT_TRUE(Shown(&pureBoard));
    ASSERT_TRUE(Tap(pureBoard.LoginButton()));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Shown(&pureBoard));
    ASSERT_TRUE(Shown(&Settings()));
    EXPECT_TRUE(Shown(Settings().LoginSignInPanel()));
    ASSERT_TRUE(Tap(Settings().LoginButton()));
    ASSERT_TRUE(Settle());
    UI::LoginPanel& login = *Menu().GetLoginPanel();
    ASSERT_TRUE(Shown(&login));
    TypeInto(login.EmailField(), "mert@example.com");
    TypeInto(login.PasswordField(), "secret2");
    ASSERT_TRUE(Tap(login.LoginButton()));
    ASSERT_TRUE(Settle());
    // Compared with the localized entry and not with a fixed sentence, so the check holds in
    // whichever language is active.
    EXPECT_EQ(Menu().GetYesNoPopupPanel()->MessageText()->text(),
              Engine::Localization::GetString("Texts", "SwitchAccountWillBeDeletedMessage"));
    // Emptied just before the restart, so the single ban check counted below belongs to this run
    // of start-up alone.
    fake.ClearLog();
    ASSERT_NO_FATAL_FAILURE(AnswerYesAndRestart());
    EXPECT_EQ(fake.CountPath("/userbaninfo"), 1);
    EXPECT_EQ(Scenes::GameInitializer::Instance(), startup);
    PlayerDataController* now = PlayerDataController::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetToken(), other);
    EXPECT_EQ(now->GetUsername(), "mert_d");
    EXPECT_EQ(now->GetCoin(), 321);
    // The account brings its own name, so unlike after the logout nobody is asked for one.
    EXPECT_FALSE(Shown(UI::GlobalUIManager::Instance()->GetSetUserNamePanel()));
    // The only errors: each re-run's second ad service, refused so the first keeps its ad.
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 2);
    // The total equals the count above, which leaves no room for an error of another kind.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace AccountPanelsTests
