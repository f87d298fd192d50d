/*
 * Clicks through the account deletion popup on a real menu and checks the request, the buttons,
 * the error text and the stored record. A click switches both buttons off and sends the token; a
 * success hands over to the applier, which stores a fresh guest and restarts the game. A failure
 * or five seconds without an answer shows the error, gives the buttons back and leaves the record
 * alone. Tests choose whether an applier exists by calling MakeApplier, and they queue the reply
 * before the click.
 */
#include <functional>

#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "PanelTestSupport.h"
#include "Scenes/AccountNoticesBuilder.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "UI/Panels/MainMenu/DeleteAccountPanel.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelDataGenerator.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/task/Waits.h"
#include "engine/ui/RectTransform.h"

namespace BackendTests {
namespace {

// The deletion popup on a fixture canvas of its own, over the scripted backend, with the
// delayed-action utility and (unless a test drops it) the remote-data applier.
class DeletePopupTest : public ScriptedBackendTest {
protected:
    // The record is stored before the controller is built, so the popup's data carries the token
    // tok-7. The menu gets its parents before it is initialised, and the popup is handed over to
    // it after that.
    void SetUp() override {
        ScriptedBackendTest::SetUp();
        StoreRecord(Record("tok-7", 3, 250));
        MakeController();
        Engine::GameObject::Create("UtilitiesMono")->AddComponent<Utilities::UtilitiesMono>()->Initialize();
        events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::RectTransform* canvas = Engine::RectTransform::CreateObject("SceneCanvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        menu = canvas->gameObject()->AddComponent<UI::MenuUIManager>();
        parents = TestSupport::MakeManagerParents(*menu, canvas);
        menu->Initialize();
        popup = Scenes::BuildDeleteAccountPanel(*parents.inactivePopups);
        menu->InitializePanel<UI::DeleteAccountPanelData>(*popup, {});
        generator.Initialize();
        Step();
    }
    // The applier's scenes pointer is static and points into this fixture, so it is cleared before
    // the fixture is destroyed.
    void TearDown() override {
        NewRemoteDataApplier::SetScenes(nullptr);
        ScriptedBackendTest::TearDown();
    }
    // Left out of SetUp on purpose, because one test needs a success that finds no applier.
    void MakeApplier() {
        Engine::GameObject::Create("Applier")->AddComponent<NewRemoteDataApplier>()->Initialize();
        NewRemoteDataApplier::SetScenes(&scenes);
    }
    // Generates new data on every opening and gives the popup one frame before the test goes on.
    void Open() {
        menu->ShowPanelToTop(*popup, generator.GenerateData(), {}, true);
        Step();
    }
    bool ButtonsOn() const { return popup->DeleteButton()->interactable() && popup->CancelButton()->interactable(); }
    // Not the opposite of ButtonsOn: with one button on and the other off, both are false, so a
    // half-switched popup fails either check.
    bool ButtonsOff() const { return !popup->DeleteButton()->interactable() && !popup->CancelButton()->interactable(); }
    bool ErrorShown() const { return popup->ErrorMessageText()->activeSelf(); }
    // The deletion requests sent so far (start-up's own requests aside).
    std::vector<ScriptedTransport::Recorded> Deletions() const {
        std::vector<ScriptedTransport::Recorded> sent;
        for (const auto& r : transport->Requests())
            if (r.url == std::string(kBase) + "deleteuser") sent.push_back(r);
        return sent;
    }

    Engine::EventSystem* events = nullptr;
    UI::MenuUIManager* menu = nullptr;
    TestSupport::ManagerParents parents{};
    UI::DeleteAccountPanel* popup = nullptr;
    UI::DeleteAccountPanelDataGenerator generator;
    RecordingScenes scenes;
};

// The buttons stay off after a success because the game is about to restart, and a second click
// must not send another deletion.
TEST_F(DeletePopupTest, SuccessRestartsAsAFreshGuestWithTheButtonsLeftOff) {
    MakeApplier();
    Open();
    // Answers after three frames, which leaves time to see the popup waiting. The five frames
    // stepped below cover the answer and the restart.
    Reply("deleteuser", 200, R"({"success":true})", 3);
    ASSERT_TRUE(events->Click(*popup->DeleteButton()));
    // Off before the request went out, which carries the token.
    EXPECT_TRUE(ButtonsOff());
    ASSERT_EQ(Deletions().size(), 1u);
    EXPECT_EQ(Deletions()[0].body, R"({"token":"tok-7"})");
    EXPECT_EQ(Deletions()[0].contentType, "application/json");
    // The request has no time-out of its own. The five-second limit is applied by the popup's
    // side, which cancels the wait.
    EXPECT_EQ(Deletions()[0].timeoutSeconds, std::nullopt);
    Step(5);
    EXPECT_EQ(scenes.reruns, 1);
    EXPECT_EQ(Stored().Token(), "");
    EXPECT_EQ(Stored().Coin(), 0);
    EXPECT_TRUE(ButtonsOff());
    EXPECT_FALSE(ErrorShown());
}

// One way for a deletion to fail. The name becomes part of the test's name, and frames says how
// long the answer takes.
struct FailureCase {
    const char* name;
    long status;
    std::string text;
    HttpOutcome outcome;
    int frames;
};

// Adds the parameter to the popup fixture, so these cases share its setup with the plain tests.
class DeleteFailures : public DeletePopupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeleteFailures, ShowTheErrorAndGiveTheButtonsBack) {
    MakeApplier();
    Open();
    // At 60 frames a second the limit falls at frame 300. LateAnswer comes at frame 360 and the
    // test runs for 480, so a late success has time to arrive and must still change nothing.
    Reply("deleteuser", GetParam().status, GetParam().text, GetParam().frames, GetParam().outcome);
    ASSERT_TRUE(events->Click(*popup->DeleteButton()));
    EXPECT_TRUE(ButtonsOff());
    // Past the 5 s of the time-out and any late answer.
    Step(8 * 60);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_EQ(scenes.reruns, 0);
    EXPECT_EQ(Stored().Token(), "tok-7");
}

// Status500 has a body that claims success, so the status must count before the text. The names
// use letters and digits, since GoogleTest does not accept spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Replies, DeleteFailures,
    ::testing::Values(FailureCase{"SuccessFalse", 200, R"({"success":false})", HttpOutcome::Completed, 2},
                      FailureCase{"Status500", 500, R"({"success":true})", HttpOutcome::Completed, 2},
                      FailureCase{"NoConnection", 0, "", HttpOutcome::NoStatus, 2},
                      FailureCase{"Unreadable", 200, "{", HttpOutcome::Completed, 2},
                      // Answered after the cancel: the answer changes nothing.
                      FailureCase{"LateAnswer", 200, R"({"success":true})", HttpOutcome::Completed, 6 * 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeletePopupTest, NoAnswerWithinFiveSecondsShowsTheErrorAtTheTimeOut) {
    MakeApplier();
    Open();
    // The answer would need 20 seconds, far beyond the limit, so what ends the wait here is the
    // time-out.
    Reply("deleteuser", 200, R"({"success":true})", 20 * 60);
    ASSERT_TRUE(events->Click(*popup->DeleteButton()));
    // 4.9 s is 294 frames, just short of the limit, and no error may show yet. Another 20 frames
    // make 314, past the 300 at which the wait ends.
    Step(static_cast<int>(4.9f * 60));
    EXPECT_FALSE(ErrorShown());
    Step(20);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(ButtonsOn());
    // Reopening hides the error.
    Open();
    EXPECT_FALSE(ErrorShown());
}

// The two halves fail for different reasons: first the answer is a success but no applier exists,
// then the applier exists but there is no address to send to.
TEST_F(DeletePopupTest, OfflineAndWithoutAnApplierItFailsAndDeletesNothing) {
    Open();
    Reply("deleteuser", 200, R"({"success":true})", 2);
    // A success with nothing to restart the game counts as a failure.
    ASSERT_TRUE(events->Click(*popup->DeleteButton()));
    Step(10);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_EQ(Stored().Token(), "tok-7");

    // No backend address: nothing is sent.
    RegisterBackend("");
    MakeApplier();
    Open();
    ASSERT_TRUE(events->Click(*popup->DeleteButton()));
    Step(10);
    // The one request counted here is from the first half, so the second click has added none.
    EXPECT_EQ(Deletions().size(), 1u);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_EQ(scenes.reruns, 0);
    EXPECT_EQ(Stored().Token(), "tok-7");
}

TEST_F(DeletePopupTest, CancelClosesThePopup) {
    Open();
    ASSERT_TRUE(events->Click(*popup->CancelButton()));
    // Gives the popup a second to close. It is then back under the parent for inactive popups, and
    // no deletion has been sent.
    Step(60);
    EXPECT_EQ(popup->transform()->parent(), parents.inactivePopups->transform());
    EXPECT_TRUE(Deletions().empty());
}

}  // namespace
}  // namespace BackendTests
