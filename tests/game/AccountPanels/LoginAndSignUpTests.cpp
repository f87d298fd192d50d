/*
 * Drives the login, sign-up, account-switch and log-out popups by typing and clicking, against a
 * fake backend that can fail, drop or hold a reply and that logs the requests it gets. A
 * successful login only opens the yes/no question; the account is taken over and the init scene
 * loaded when Yes is pressed. A successful sign-up is applied in place, without a scene load.
 * Faults have to be added before the press that sends the request, and replies awaited with
 * Replied() before results are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountPanelsTest.h"
#include "engine/core/Object.h"
#include "engine/services/Analytics.h"

namespace AccountPanelsTests {
namespace {

using Fault = TestSupport::FakeBackend::Fault;
using FaultKind = TestSupport::FakeBackend::FaultKind;

// Base of the other fixtures here, so the switch and sign-up tests share its login attempt and its
// reading of a form's error.
class LoginPanelTest : public AccountPanelsTest {
protected:
    // Types both fields of the open login popup and presses its login button.
    void TryLogin(const std::string& email, const std::string& password) {
        // Tests call this repeatedly on the same open popup, so the fields are emptied to keep an
        // attempt free of text the last one left.
        Login().EmailField()->SetText("");
        Login().PasswordField()->SetText("");
        Type(Login().EmailField(), email);
        Type(Login().PasswordField(), password);
        // A failed ASSERT in a helper returns from the helper alone; the calling test still runs
        // on to its own checks.
        ASSERT_TRUE(Click(Login().LoginButton()));
        // This must hold for attempts the local checks refuse as well, where there is no request
        // to wait for.
        ASSERT_TRUE(Replied());
    }
    // What the popup shows: its error with the "*", or "" while the error is hidden.
    std::string ShownError(const UI::AccountForm& form) const {
        return Shown(form.ErrorText()) ? form.ErrorText()->text() : std::string();
    }
};

TEST_F(LoginPanelTest, ChecksRunBeforeAnythingIsSent) {
    fake.CreateAccount("ayse@example.com", "secret1", "ayse_k");
    OpenLogin();
    struct Case {
        const char* email;
        std::string password;
        const char* shown;
        int sent;  // "/login" requests the attempt makes
    };
    // Password length is counted in UTF-16 units, not bytes: "1234ğ" is 6 bytes in UTF-8 but 5
    // units, so it is refused locally, while "1234🙂" is 4 + 2 = 6 units and goes out to the
    // backend. The last row carries the correct password, so trimming the leading space would have
    // let the login through.
    const std::vector<Case> cases = {
        {"a@b", "12345", "*Email is not valid", 0},  // only the e-mail is reported
        {"ayse@example.com", "12345", "*Password must be at least 6 characters", 0},
        {"ayse@example.com", "1234ğ", "*Password must be at least 6 characters", 0},  // five units
        {"ayse@example.com", "1234🙂", "*Password or email is wrong", 1},              // an emoji is two
        {"ayse@example.com", "123456", "*Password or email is wrong", 1},
        {" ayse@example.com", "secret1", "*Email is not valid", 0},  // taken as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        // Cleared per case, so the count below covers this attempt alone.
        fake.ClearLog();
        TryLogin(c.email, c.password);
        EXPECT_EQ(ShownError(Login()), c.shown);
        EXPECT_EQ(fake.CountPath("/login"), c.sent);
    }
    // The password never reaches a log line.
    EXPECT_FALSE(log.Contains("secret1"));
    // "secret1" was stopped by the e-mail check, while this password went out in a request, so
    // both the local and the sending path are covered.
    EXPECT_FALSE(log.Contains("1234🙂"));
}

TEST_F(LoginPanelTest, AHugePasteIsCutAtTheFieldsLimitAndRefusedLocally) {
    OpenLogin();
    const std::string paste(100000, 'a');
    Type(Login().EmailField(), paste);
    Type(Login().PasswordField(), paste);
    // The paste is cut, not dropped whole: 254 and 128 of the 100000 letters stay. The password
    // then passes the length check, but a plain run of letters is no e-mail address, so nothing is
    // sent.
    EXPECT_EQ(Login().EmailField()->length(), 254u);
    EXPECT_EQ(Login().PasswordField()->length(), 128u);
    ASSERT_TRUE(Click(Login().LoginButton()));
    EXPECT_EQ(ShownError(Login()), "*Email is not valid");
    EXPECT_EQ(fake.CountPath("/login"), 0);
}

TEST_F(LoginPanelTest, ErrorTableFirstMatchByContainment) {
    OpenLogin();
    struct Row {
        const char* name;
        Fault fault;
        const char* shown;  // "" for no message
    };
    // A dropped reply gives the connection error; a 200 without the expected content, a 500 or
    // broken JSON gives the unknown error; a 400 is matched by its codes. Matching is by
    // containment, so "X_INVALID_X" counts as "INVALID" while "AUTHENTICATION_FAILED" matches
    // nothing. In "email first" the reply names serverError first and the e-mail message still
    // wins, so the order is that of the checks and not of the reply.
    const std::vector<Row> rows = {
        {"200 {}", {FaultKind::Status, 200, "{}"}, "*Unknown error, please try again later"},
        {"500", {FaultKind::Status, 500, "{}"}, "*Unknown error, please try again later"},
        {"400 broken", {FaultKind::Status, 400, "{oops"}, "*Unknown error, please try again later"},
        {"dropped", {FaultKind::Drop}, "*Connection error, please check your internet connection"},
        {"email", {FaultKind::Status, 400, R"({"errors":{"email":"INVALID"}})"}, "*Password or email is wrong"},
        {"password within", {FaultKind::Status, 400, R"({"errors":{"password":"X_INVALID_X"}})"},
         "*Password or email is wrong"},
        {"server", {FaultKind::Status, 400, R"({"errors":{"serverError":"SERVER_FAILED"}})"},
         "*Server error, please try again later"},
        {"email first", {FaultKind::Status, 400, R"({"errors":{"serverError":"SERVER_FAILED","email":"INVALID"}})"},
         "*Password or email is wrong"},
        {"unmatched code", {FaultKind::Status, 400, R"({"errors":{"email":"AUTHENTICATION_FAILED"}})"}, ""},
        {"no errors", {FaultKind::Status, 400, R"({})"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.AddFault("/login", row.fault);
        TryLogin("ayse@example.com", "secret1");
        // For the "unmatched code" row the empty result also shows that the message of the row
        // before was hidden again.
        EXPECT_EQ(ShownError(Login()), row.shown);
        EXPECT_FALSE(IsOpen(YesNo()));
        // A failed login must free the service, or the next row would be refused as a request in
        // progress.
        EXPECT_FALSE(login->RequestInProgress());
    }
}

TEST_F(LoginPanelTest, ASecondErrorDuringTheBlinkEndsAtTheAuthoredAlpha) {
    OpenLogin();
    Engine::Text* error = Login().ErrorText();
    // Read before the first error appears, while the colour is still untouched by a blink.
    const float authored = error->color().a;
    TryLogin("a@b", "123456");
    Step(2);
    EXPECT_LT(error->color().a, authored);  // dimmed, mid-blink
    // This error starts while the text is dimmed. A blink that took the current alpha as its base
    // would settle at the dim value, and the comparison after the 60 steps would fail.
    TryLogin("a@b", "123456");
    Step(60);
    EXPECT_FLOAT_EQ(error->color().a, authored);
    EXPECT_EQ(error->text(), "*Email is not valid");
}

TEST_F(LoginPanelTest, ASecondPressWhileALoginRunsIsRefusedWithoutASecondRequest) {
    fake.CreateAccount("ayse@example.com", "secret1", "ayse_k");
    OpenLogin();
    // Holding the reply keeps the first login running while the button is pressed again.
    fake.AddFault("/login", {FaultKind::Hold});
    Type(Login().EmailField(), "ayse@example.com");
    Type(Login().PasswordField(), "secret1");
    ASSERT_TRUE(Click(Login().LoginButton()));
    // The button still takes the press; the refusal comes as an error text, not as a disabled
    // button.
    ASSERT_TRUE(Click(Login().LoginButton()));
    EXPECT_EQ(ShownError(Login()), "*Request in progress, please wait");
    // The release waits for the request to reach the fake, so it cannot come too early to have any
    // effect.
    ASSERT_TRUE(ReleaseOnceArrived("/login"));
    ASSERT_TRUE(Replied());
    EXPECT_EQ(fake.CountPath("/login"), 1);
    // The refused press must not disturb the running login, whose reply still opens the question.
    EXPECT_TRUE(IsOpen(YesNo()));
}

// Adds an existing account that the device can switch to. Its token is kept so that a test can
// tell a completed switch from one that was merely offered.
class AccountSwitchTest : public LoginPanelTest {
protected:
    void SetUp() override {
        LoginPanelTest::SetUp();
        // The 7 is the version of the account's record, which the stored data must show after the
        // switch.
        otherToken = fake.CreateAccount("ayse@example.com", "secret1", "ayse_k", 7);
    }
    std::string otherToken;
};

// The message depends on whether the device holds a token: without one the local game would be
// lost, with one it stays with its account.
TEST_F(AccountSwitchTest, AGuestIsWarnedTheGameWillBeDeletedAndAnAccountThatItStays) {
    OpenLogin();
    TryLogin("ayse@example.com", "secret1");
    ASSERT_TRUE(IsOpen(YesNo()));
    EXPECT_TRUE(IsOpen(Login()));  // under the question
    EXPECT_EQ(YesNo().TitleText()->text(), Engine::Localization::GetString("Texts", "SwitchAccountTitle"));
    EXPECT_EQ(YesNo().MessageText()->text(),
              Engine::Localization::GetString("Texts", "SwitchAccountWillBeDeletedMessage"));
    // Answering No also frees the login service, which the second attempt below relies on.
    ASSERT_TRUE(Click(YesNo().NoButton()));

    // No account was created under this token on the fake; holding a token is enough to get the
    // other message.
    controller->SetToken("tok-mine");
    TryLogin("ayse@example.com", "secret1");
    ASSERT_TRUE(IsOpen(YesNo()));
    EXPECT_EQ(YesNo().MessageText()->text(),
              Engine::Localization::GetString("Texts", "SwitchAccountWillBeStayedMessage"));
}

TEST_F(AccountSwitchTest, NoClosesOnlyTheQuestionAndTheNextLoginIsSent) {
    OpenLogin();
    TryLogin("ayse@example.com", "secret1");
    ASSERT_TRUE(IsOpen(YesNo()));
    ASSERT_TRUE(Click(YesNo().NoButton()));
    EXPECT_FALSE(IsOpen(YesNo()));
    EXPECT_TRUE(IsOpen(Login()));
    // The token from the login reply is not taken over while the question is open, so declining
    // leaves the guest as it was.
    EXPECT_EQ(controller->GetToken(), "");

    fake.ClearLog();
    TryLogin("ayse@example.com", "secret1");
    EXPECT_EQ(fake.CountPath("/login"), 1);
    // An empty error rules out the "Request in progress" refusal, which would appear if No had
    // left the service busy.
    EXPECT_EQ(ShownError(Login()), "");
    EXPECT_TRUE(IsOpen(YesNo()));
    EXPECT_EQ(scenes.initSceneLoads, 0);
}

TEST_F(AccountSwitchTest, ADoubleYesAppliesTheAccountOnce) {
    OpenLogin();
    TryLogin("ayse@example.com", "secret1");
    ASSERT_TRUE(IsOpen(YesNo()));
    // Cleared after the login reply, so the events counted below come from pressing Yes.
    Engine::Analytics::Clear();
    ASSERT_TRUE(Click(YesNo().YesButton()));
    ASSERT_TRUE(Click(YesNo().YesButton()));
    EXPECT_EQ(scenes.initSceneLoads, 1);
    EXPECT_EQ(controller->GetToken(), otherToken);
    EXPECT_EQ(controller->GetUsername(), "ayse_k");
    EXPECT_EQ(Stored().Version(), 7);
    // One login event for the one switch.
    int logins = 0;
    // The comparison is a bool and adds 0 or 1 for each recorded kind.
    for (const std::string& kind : Engine::Analytics::RecordedKinds()) logins += kind == "login";
    EXPECT_EQ(logins, 1);
    // Yes leaves the question open for the loading cover; No now only closes it.
    EXPECT_TRUE(IsOpen(YesNo()));
    ASSERT_TRUE(Click(YesNo().NoButton()));
    EXPECT_FALSE(IsOpen(YesNo()));
    // The service stays busy after the switch, so closing the question does not open the way for
    // another login before the scene is loaded.
    EXPECT_TRUE(login->RequestInProgress());
}

TEST_F(AccountSwitchTest, LogOutYesStoresAFreshGuestRecordAndRestarts) {
    // The record is moved away from a guest's state first (token, name, an extra item), so the
    // checks on the stored data can fail if Yes leaves part of it behind. The tutorial and music
    // flags are changed too, but must survive.
    controller->SetToken("tok-mine");
    controller->SetUsername("kaplan1");
    controller->AddNonConsumablePurchasedItemIDLocal(TulverminkRemaster::NonConsumableItemID::Viking_Default);
    manager->SetTutorialCompleted();
    manager->SetMusicActive(false);
    OpenSettings();
    // Opening the settings with a token asks the backend for the player id, so that reply is
    // awaited before the log-out.
    ASSERT_TRUE(Replied());
    ASSERT_TRUE(Click(Settings().LogoutButton()));
    ASSERT_TRUE(IsOpen(YesNo()));
    EXPECT_EQ(YesNo().TitleText()->text(), Engine::Localization::GetString("Texts", "LogOutTitle"));
    ASSERT_TRUE(Click(YesNo().YesButton()));
    EXPECT_EQ(scenes.initSceneLoads, 1);
    const Data::PlayerData stored = Stored();
    EXPECT_EQ(stored.Token(), "");
    EXPECT_EQ(stored.Username(), "");
    EXPECT_EQ(stored.SelectedCharacter(), TulverminkRemaster::NonConsumableItemID::Tulvermink_Default);
    EXPECT_EQ(stored.SelectedMap(), TulverminkRemaster::NonConsumableItemID::Map_Default);
    // Comparing the whole list proves that the Viking item is gone and that just the two defaults
    // remain, in this order.
    EXPECT_EQ(stored.PurchasedNonConsumableItems(),
              (std::vector<TulverminkRemaster::NonConsumableItemID>{TulverminkRemaster::NonConsumableItemID::Tulvermink_Default,
                                                                    TulverminkRemaster::NonConsumableItemID::Map_Default}));
    // The device's own settings stay.
    EXPECT_TRUE(manager->IsTutorialCompleted());
    EXPECT_FALSE(manager->IsMusicActive());
}

TEST_F(AccountSwitchTest, ALoginReplyAfterTheMenuIsGoneRunsNothing) {
    OpenLogin();
    fake.AddFault("/login", {FaultKind::Hold});
    Type(Login().EmailField(), "ayse@example.com");
    Type(Login().PasswordField(), "secret1");
    ASSERT_TRUE(Click(Login().LoginButton()));
    // The menu may go only once the request is with the fake; otherwise the test could pass
    // without a reply ever being pending.
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/login") == 1; }));
    Engine::Destroy(menu->gameObject());
    Step();
    fake.ReleaseHolds();
    ASSERT_TRUE(Replied());
    Step(5);
    // The e-mail and password are correct, so with the menu alive this reply would have opened the
    // question.
    EXPECT_EQ(UI::YesNoPopupPanel::Instance(), nullptr);
    EXPECT_EQ(scenes.initSceneLoads, 0);
    EXPECT_EQ(controller->GetToken(), "");
}

// Adds the sign-up form to the login helpers. The username typed is fixed, since the tests vary
// the e-mail and the two passwords.
class SignUpPanelTest : public LoginPanelTest {
protected:
    void FillSignUp(const std::string& email, const std::string& password, const std::string& again) {
        for (Engine::InputField* f :
             {SignUp().EmailField(), SignUp().UsernameField(), SignUp().PasswordField(), SignUp().PasswordSecondField()})
            f->SetText("");
        Type(SignUp().EmailField(), email);
        // Differs on purpose from the stored name "kaplan1", so the success test can tell which of
        // the two the new account received.
        Type(SignUp().UsernameField(), "typed_name");
        Type(SignUp().PasswordField(), password);
        Type(SignUp().PasswordSecondField(), again);
    }
    void TrySignUp(const std::string& email, const std::string& password, const std::string& again) {
        FillSignUp(email, password, again);
        ASSERT_TRUE(Click(SignUp().SignInButton()));
        ASSERT_TRUE(Replied());
    }
};

TEST_F(SignUpPanelTest, ChecksInOrderAndMismatchedPasswordsSendNothing) {
    OpenSignUp();
    struct Case {
        const char* email;
        const char* password;
        const char* again;
        const char* shown;
    };
    // Early rows break later rules too, which fixes the order: the first has a bad e-mail, a short
    // password and a mismatch, yet reports the e-mail; the second is short and mismatched, yet
    // reports the length. The last two differ by one capital and by one trailing space, so
    // passwords are compared exactly, without trimming.
    const std::vector<Case> cases = {
        {"a@b", "123", "456", "*Email is not valid"},
        {"ayse@example.com", "12345", "999", "*Password must be at least 6 characters"},
        {"ayse@example.com", "secret1", "Secret1", "*Passwords are not same"},
        {"ayse@example.com", "secret1", "secret1 ", "*Passwords are not same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TrySignUp(c.email, c.password, c.again);
        EXPECT_EQ(ShownError(SignUp()), c.shown);
    }
    EXPECT_EQ(fake.CountPath("/signin"), 0);
}

TEST_F(SignUpPanelTest, ErrorTableFirstMatchByContainment) {
    OpenSignUp();
    struct Row {
        const char* name;
        Fault fault;
        const char* shown;
    };
    // Wraps the members in a 400 reply: "name":"INVALID" becomes {"errors":{"name":"INVALID"}}.
    const auto errors = [](const char* members) {
        return Fault{FaultKind::Status, 400, std::string(R"({"errors":{)") + members + "}}"};
    };
    // Two rows carry two errors: surname wins over username, and a taken username wins over an
    // invalid e-mail.
    const std::vector<Row> rows = {
        {"200 {}", {FaultKind::Status, 200, "{}"}, "*Unknown error, please try again later"},
        {"dropped", {FaultKind::Drop}, "*Connection error, please check your internet connection"},
        {"name", errors(R"("name":"INVALID")"), "*Invalid name"},
        {"surname", errors(R"("surname":"INVALID","username":"INVALID")"), "*Invalid surname"},
        {"username", errors(R"("username":"INVALID")"), "*Invalid username"},
        {"username taken before email", errors(R"("username":"ALREADY_EXIST","email":"INVALID")"),
         "*Username already exist"},
        {"email", errors(R"("email":"INVALID")"), "*Invalid email"},
        {"email taken", errors(R"("email":"ALREADY_EXIST")"), "*Email already exist"},
        {"password", errors(R"("password":"INVALID")"), "*Invalid password"},
        {"server", errors(R"("serverError":"SERVER_FAILED")"), "*Server error, please try again later"},
        {"unmatched", errors(R"("email":"AUTHENTICATION_FAILED")"), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.AddFault("/signin", row.fault);
        TrySignUp("ayse@example.com", "secret1", "secret1");
        EXPECT_EQ(ShownError(SignUp()), row.shown);
        // A failed sign-up must leave the device a guest, which is also the state the next row
        // starts from.
        EXPECT_EQ(controller->GetToken(), "");
    }
}

TEST_F(SignUpPanelTest, SuccessStoresTheStoredNameAndShowsTheLoggedInSettingsInPlace) {
    controller->SetUsername("kaplan1");
    OpenSettings();
    ASSERT_TRUE(Click(Settings().SignInButton()));
    ASSERT_TRUE(IsOpen(SignUp()));

    // The rules show while their field is edited.
    Type(SignUp().UsernameField(), "x");
    EXPECT_TRUE(Shown(SignUp().UserRulesText()));
    EndEdit(SignUp().UsernameField());
    EXPECT_FALSE(Shown(SignUp().UserRulesText()));
    Type(SignUp().PasswordField(), "x");
    EXPECT_TRUE(Shown(SignUp().PasswordRulesText()));
    EndEdit(SignUp().PasswordField());
    EXPECT_FALSE(Shown(SignUp().PasswordRulesText()));

    // This types "typed_name" into the username field, yet the account is expected to carry the
    // stored "kaplan1".
    TrySignUp("ayse@example.com", "secret1", "secret1");
    const std::string token = controller->GetToken();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(controller->GetUsername(), "kaplan1");
    const auto account = fake.FindAccount(token);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->user["username"], "kaplan1");  // never what the field held
    EXPECT_FALSE(IsOpen(SignUp()));
    EXPECT_TRUE(IsOpen(Settings()));
    EXPECT_FALSE(Shown(Settings().LoginSignInPanel()));
    EXPECT_TRUE(Shown(Settings().PlayerIDParent()));
    EXPECT_EQ(Settings().UsernameText()->text(), "kaplan1");
    EXPECT_EQ(Settings().PlayerIDText()->text(), token);  // the fake's id is the token
    EXPECT_EQ(scenes.initSceneLoads, 0);

    OpenSignUp();
    // Reopening must not show what the successful sign-up left in the form, the passwords above
    // all.
    for (Engine::InputField* f :
         {SignUp().EmailField(), SignUp().UsernameField(), SignUp().PasswordField(), SignUp().PasswordSecondField()})
        EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(Shown(SignUp().ErrorText()));
}

TEST_F(SignUpPanelTest, LoginAndSignUpSwitchToEachOtherAndCloseCancels) {
    OpenLogin();
    ASSERT_TRUE(Click(Login().SignInButton()));
    EXPECT_FALSE(IsOpen(Login()));
    EXPECT_TRUE(IsOpen(SignUp()));
    ASSERT_TRUE(Click(SignUp().LoginButton()));
    EXPECT_TRUE(IsOpen(Login()));
    EXPECT_FALSE(IsOpen(SignUp()));

    // Closed while its request runs: the request is cancelled and the service freed.
    fake.AddFault("/login", {FaultKind::Hold});
    Type(Login().EmailField(), "ayse@example.com");
    Type(Login().PasswordField(), "secret1");
    ASSERT_TRUE(Click(Login().LoginButton()));
    // Gives the request a chance to start before the popup is closed on it.
    Step(2);
    ASSERT_TRUE(Click(Login().CloseButton()));
    EXPECT_FALSE(IsOpen(Login()));
    // The cancel is not expected to finish within the click, so the test runs on until the service
    // is free. The hold is released only afterwards, so it cannot be the reply that freed it.
    ASSERT_TRUE(TestSupport::RunUntil([&] { return !login->RequestInProgress(); }));
    fake.ReleaseHolds();
    ASSERT_TRUE(Replied());
    OpenLogin();
    EXPECT_FALSE(Shown(Login().ErrorText()));
    EXPECT_EQ(Login().EmailField()->text(), "");
}

}  // namespace
}  // namespace AccountPanelsTests
