/*
 * Exercises the settings panel and what it leads to: sound controls, language, links, player id,
 * game-service sign-in and the question about a newer backend record. A game-service press first
 * waits for the scripted sign-in answer, then sends "/logingoogle"; a found account opens the
 * yes/no question, and a missing one leads on to "/signingoogle". Several tests stop that chain at
 * one stage and check that the next never starts. Results are read from shared recorders such as
 * the audio backend, clipboard, browser and log, so counts add up within a test unless cleared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AccountPanelsTest.h"
#include "PersistantKeys.h"
#include "Services/Audio/AudioManager.h"
#include "Services/Audio/AudioSettings.h"
#include "Services/LinkSettings.h"
#include "UI/Components/HoveredButton.h"
#include "UI/Components/LanguageButton.h"
#include "UI/Components/SliderEndDragTrigger.h"
#include "UI/Components/ToggleImageButton.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/AssetPaths.h"
#include "engine/localization/LocalizedText.h"
#include "engine/services/Browser.h"
#include "engine/services/Clipboard.h"
#include "engine/services/GameServiceSignIn.h"
#include "UI/Panels/AccountPanelOpeners.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace AccountPanelsTests {
namespace {

using Fault = TestSupport::FakeBackend::Fault;
using FaultKind = TestSupport::FakeBackend::FaultKind;
using Engine::GameServiceSignIn;

// Loads the audio and link settings the panel needs and offers helpers for sound and for a
// logged-in player. Audio itself is started separately, by the test that listens to it.
class SettingsPanelTest : public AccountPanelsTest {
protected:
    void SetUp() override {
        AccountPanelsTest::SetUp();
        ASSERT_TRUE(AudioSettings::LoadAndInitialize().asset);
        ASSERT_TRUE(LinkSettings::LoadAndInitialize().asset);
        // The recorder is shared by the whole process, so what earlier tests played has to go.
        rec.Reset();
    }
    // Builds the audio manager from the stored switches and volumes as they are at this moment, so
    // a test must store its values before calling it.
    void StartAudio() {
        audio = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        AudioManagerData data;
        data.IsMusicActive = manager->IsMusicActive();
        data.IsSfxActive = manager->IsSfxActive();
        data.MusicVolume = manager->GetMusicVolume();
        data.SfxVolume = manager->GetSfxVolume();
        audio->Initialize(data);
        // Drops whatever starting the manager recorded, so later plays come from the test's own
        // actions.
        rec.Clear();
    }
    // Heard plays of the volume-test clip.
    std::vector<float> TestClipPlays() const {
        // Volumes are returned in the order played, and comparing clip pointers leaves out other
        // sounds, so a test can check both the number of samples and the loudness of the last one.
        std::vector<float> out;
        for (const auto& p : rec.Plays())
            if (p.clip == AudioSettings::Instance()->SfxVolumeChangedClip().get()) out.push_back(p.volume);
        return out;
    }
    // The toggle is not the button itself; the click has to go to the Button component on the same
    // object.
    bool Press(UI::ToggleImageButton* toggle) { return Click(toggle->gameObject()->GetComponent<Engine::Button>()); }
    // Sets the token and name directly, with no login request. The account is created on the fake
    // as well, so a player id request made with that token can be answered.
    void LogIn(const std::string& name) {
        const std::string token = fake.CreateAccount("ayse@example.com", "secret1", name);
        controller->SetToken(token);
        controller->SetUsername(name);
    }

    // A reference to the shared recorder, not a copy, so it sees plays as they happen.
    Engine::RecordingAudioBackend& rec = Engine::Audio::Recorder();
    // Null until StartAudio runs, so a test must call that before using it.
    AudioManager* audio = nullptr;
};

TEST_F(SettingsPanelTest, SoundSwitchesAndSlidersStoreAndPlayOnlyWhenTouched) {
    manager->SetSfxActive(true);
    manager->SetMusicActive(true);
    manager->SaveMusicVolume(0.6f);
    manager->SaveSfxVolume(0.5f);
    StartAudio();
    OpenSettings();
    // Opening sets every control without raising its change: nothing plays.
    EXPECT_TRUE(Settings().SfxButton()->ToggleStatus());
    EXPECT_FLOAT_EQ(Settings().MusicVolume()->value(), 0.6f);
    EXPECT_FLOAT_EQ(Settings().SfxVolume()->value(), 0.5f);
    EXPECT_TRUE(TestClipPlays().empty());

    ASSERT_TRUE(Press(Settings().SfxButton()));  // off: stored, nothing plays
    EXPECT_FALSE(manager->IsSfxActive());
    EXPECT_TRUE(TestClipPlays().empty());
    ASSERT_TRUE(Press(Settings().SfxButton()));  // on: switched on first, so the sample is heard
    EXPECT_TRUE(manager->IsSfxActive());
    // Just one play, at the stored volume of 0.5; switching off before it added none.
    EXPECT_EQ(TestClipPlays(), (std::vector<float>{0.5f}));

    // A drag stores the volume at each step and plays the sample once, at its end, at the new volume.
    ASSERT_TRUE(eventSystem->Drag(*Settings().SfxVolume(), 0.25f));
    // Still the single play from switching the effects on: moving the slider is silent until the
    // drag ends.
    EXPECT_EQ(TestClipPlays().size(), 1u);
    EndDrag(Settings().SfxVolume());
    Step(2);
    EXPECT_FLOAT_EQ(manager->GetSfxVolume(), 0.25f);
    ASSERT_EQ(TestClipPlays().size(), 2u);
    EXPECT_FLOAT_EQ(TestClipPlays().back(), 0.25f);

    ASSERT_TRUE(eventSystem->Drag(*Settings().MusicVolume(), 0.8f));
    Step(2);
    EXPECT_FLOAT_EQ(manager->GetMusicVolume(), 0.8f);
    // The loop's volume is the product of the slider value and the share set in the audio asset,
    // so 0.8 on the slider gives 0.8 times that share.
    EXPECT_FLOAT_EQ(audio->MusicLoop()->volume(), 0.8f * AudioSettings::Instance()->BackgroundMusicPercentageVolume());
    ASSERT_TRUE(Press(Settings().MusicButton()));
    EXPECT_FALSE(manager->IsMusicActive());
    EXPECT_FALSE(audio->IsMusicActive());
}

TEST_F(SettingsPanelTest, TheLanguagePopupSwitchesEverythingAtOnceAndStaysOpen) {
    OpenSettings();
    ASSERT_TRUE(Click(Settings().LanguageSelectButton()->OriginalButton()));
    ASSERT_TRUE(IsOpen(Language()));
    // The "Hover" child marks the current language, so it has to move to the other button after
    // the switch.
    EXPECT_TRUE(Shown(Language().English()->gameObject()->transform()->Find("Hover")));
    int raised = 0;
    // Counts how often the change is raised, which separates choosing the current language from
    // choosing a new one.
    UI::LanguageSelectPanel::LocalChanged.Subscribe(*menu, [&](const LocaleData&) { ++raised; });

    ASSERT_TRUE(Click(Language().English()->OriginalButton()));  // the current one: nothing
    EXPECT_EQ(raised, 0);
    ASSERT_TRUE(Click(Language().Turkish()->OriginalButton()));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(store->GetString(PersistantKeys::LocaleCode), "tr");
    EXPECT_EQ(locales->CurrentLocale().Locale(), Locales::Turkish);
    EXPECT_EQ(Settings().LanguageSelectButton()->gameObject()->GetComponent<Engine::Image>()->sprite().path,
              "sprites/flags/tr.png");
    // The title has no accessor here; it is found as a sibling of the close button by the name
    // "Title", so moving either one in the hierarchy breaks this line.
    EXPECT_EQ(TextOf(Settings().CloseButton()->transform()->parent()->Find("Title")->gameObject()->GetComponent<Engine::Text>()),
              "Ayarlar");
    EXPECT_TRUE(IsOpen(Language()));
    EXPECT_TRUE(IsOpen(Settings()));
    EXPECT_FALSE(Shown(Language().English()->gameObject()->transform()->Find("Hover")));
    EXPECT_TRUE(Shown(Language().Turkish()->gameObject()->transform()->Find("Hover")));
}

TEST_F(SettingsPanelTest, TheLoggedInViewShowsThePlayerIdOnlyOnceTheBackendAnswers) {
    LogIn("ayse_k");
    // Holding the id reply makes the time before the answer long enough to inspect the panel.
    fake.AddFault("/getuserid", {FaultKind::Hold});
    OpenSettings();
    EXPECT_FALSE(Shown(Settings().LoginSignInPanel()));
    EXPECT_FALSE(Shown(Settings().AndroidSignInButton()));
    EXPECT_FALSE(Shown(Settings().AppleSignInButton()));
    EXPECT_TRUE(Shown(Settings().LogoutButton()));
    EXPECT_EQ(Settings().UsernameText()->text(), "ayse_k");
    // A copy before the answer copies what is shown: nothing.
    ASSERT_TRUE(Click(Settings().CopyPlayerIDButton()));
    // The copy does write to the clipboard, once, even though the id is still empty.
    EXPECT_EQ(Engine::Clipboard::SetCount(), 1);
    EXPECT_EQ(Engine::Clipboard::Text(), "");
    ASSERT_TRUE(ReleaseOnceArrived("/getuserid"));
    ASSERT_TRUE(Replied());
    EXPECT_EQ(Settings().PlayerIDText()->text(), controller->GetToken());
    ASSERT_TRUE(Click(Settings().CopyPlayerIDButton()));
    EXPECT_EQ(Engine::Clipboard::Text(), controller->GetToken());

    // Reopened without an answer, the id stays as it was.
    ASSERT_TRUE(Click(Settings().CloseButton()));
    // The failed reply must not blank the id the earlier answer filled in.
    fake.AddFault("/getuserid", {FaultKind::Status, 500, "{}"});
    OpenSettings();
    ASSERT_TRUE(Replied());
    EXPECT_EQ(Settings().PlayerIDText()->text(), controller->GetToken());
    EXPECT_FALSE(Engine::Localization::GetString("Texts", "UI_PlayerId").empty());
}

TEST_F(SettingsPanelTest, EachLinkOpensItsOwnAddressAndARefusedOneNothing) {
    OpenSettings();
    ASSERT_TRUE(Click(Settings().ContactButton()));
    ASSERT_TRUE(Click(Settings().KvkkButton()));
    ASSERT_TRUE(Click(Settings().PrivacyPolicyButton()));
    EXPECT_EQ(Engine::Browser::OpenedUrls(),
              (std::vector<std::string>{"https://tulvermink-remaster.example/help", "https://tulvermink-remaster.example/kvkk",
                                        "https://tulvermink-remaster.example/privacy"}));

    // The raw string needs its own delimiter, because the text contains alert(1) followed by a
    // quote, which would end a plain raw string early. Two of the links are refused, one for http
    // and one for a javascript address, but the asset still loads and its valid link stays usable.
    ASSERT_TRUE(LinkSettings::LoadAndInitialize(
        R"json({"_contactUrl":"https://tulvermink-remaster.example/help","_kvkkUrl":"http://tulvermink-remaster.example/kvkk",
            "_privacyPolicyUrl":"javascript:alert(1)"})json",
        "links"));
    EXPECT_TRUE(log.Contains("LinkSettings._kvkkUrl is refused"));
    EXPECT_TRUE(log.Contains("LinkSettings._privacyPolicyUrl is refused"));
    ASSERT_TRUE(Click(Settings().KvkkButton()));
    ASSERT_TRUE(Click(Settings().PrivacyPolicyButton()));
    ASSERT_TRUE(Click(Settings().ContactButton()));
    // Three addresses from the first round plus the contact link make 4; the two refused buttons
    // can be clicked but add nothing.
    EXPECT_EQ(Engine::Browser::OpenedUrls().size(), 4u);
    EXPECT_EQ(Engine::Browser::OpenedUrls().back(), "https://tulvermink-remaster.example/help");
}

TEST_F(SettingsPanelTest, AGameServiceIdWithoutAnAccountSignsUpThenAFoundOneAsks) {
    // A name with markup and a placeholder stays exactly as typed everywhere it is shown.
    const std::string name = "<mspace=9px>{0}";
    controller->SetUsername(name);
    GameServiceSignIn::Script(GameServiceSignIn::Status::Success, "gp-1", 2);
    OpenSettings();
    ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
    // Off from the press onwards, so a second attempt cannot be started while this one runs.
    EXPECT_FALSE(Settings().AndroidSignInButton()->interactable());
    ASSERT_TRUE(Replied());
    // The steps let the scripted sign-in answer arrive, and the wait after them covers the
    // requests that it sets off.
    Step(3);
    ASSERT_TRUE(Replied());
    // No account had the id: one was made with the stored name, shown in place, without a reload.
    const std::string token = controller->GetToken();
    ASSERT_FALSE(token.empty());
    // The id from the game service is stored with the new account, which is what lets the later
    // login find it.
    EXPECT_EQ(fake.FindAccount(token)->googlePlayID, "gp-1");
    EXPECT_EQ(fake.FindAccount(token)->user["username"], name);
    EXPECT_TRUE(Shown(Settings().PlayerIDParent()));
    EXPECT_EQ(Settings().UsernameText()->text(), name);
    // With rich text off the tag in the name is shown as characters instead of changing the
    // layout.
    EXPECT_FALSE(Settings().UsernameText()->richText());
    EXPECT_EQ(scenes.initSceneLoads, 0);

    // A guest on this device again: the same id now finds that account and asks.
    controller->SetToken("");
    OpenSettings();
    ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
    Step(3);
    ASSERT_TRUE(Replied());
    ASSERT_TRUE(IsOpen(YesNo()));
    EXPECT_EQ(YesNo().TitleText()->text(), "Account found");
    // The name's own "{0}" has to come through unchanged, so text inserted into the message must
    // not be formatted a second time.
    EXPECT_EQ(YesNo().MessageText()->text(), "An account named " + name + " uses this game service. Log in to it?");
    EXPECT_FALSE(YesNo().MessageText()->richText());
    EXPECT_FALSE(Settings().AndroidSignInButton()->interactable());

    // Declined: the button stays off until the panel opens again, and the next login is sent.
    ASSERT_TRUE(Click(YesNo().NoButton()));
    EXPECT_FALSE(IsOpen(YesNo()));
    EXPECT_FALSE(Settings().AndroidSignInButton()->interactable());
    EXPECT_FALSE(login->RequestInProgress());
    ASSERT_TRUE(Click(Settings().CloseButton()));
    OpenSettings();
    EXPECT_TRUE(Settings().AndroidSignInButton()->interactable());
    // Cleared so that the count of 1 below stands for the login sent after the refusal, not for
    // the earlier ones.
    fake.ClearLog();
    ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
    Step(3);
    ASSERT_TRUE(Replied());
    EXPECT_EQ(fake.CountPath("/logingoogle"), 1);
    ASSERT_TRUE(Click(YesNo().YesButton()));
    // The question is still open after the first Yes, so the second click lands too; the scene
    // must load once all the same.
    ASSERT_TRUE(Click(YesNo().YesButton()));
    EXPECT_EQ(scenes.initSceneLoads, 1);
    EXPECT_EQ(controller->GetToken(), token);
}

TEST_F(SettingsPanelTest, AFailedAttemptBlinksTheNoticeAndGivesTheButtonBack) {
    struct Row {
        const char* name;
        GameServiceSignIn::Status status;
        std::optional<Fault> loginFault;
        std::optional<Fault> signUpFault;
    };
    // A row fails at one stage of the chain. The first two stop at the sign-in itself, the next
    // three at the login, and the last two have no login fault, so the login finds no account for
    // "gp-9" and the fault hits the sign-up. "login other code" shows that a server error is not
    // taken for a missing account.
    const std::vector<Row> rows = {
        {"unavailable", GameServiceSignIn::Status::Unavailable, {}, {}},
        {"canceled", GameServiceSignIn::Status::Canceled, {}, {}},
        {"login 200 {}", GameServiceSignIn::Status::Success, Fault{FaultKind::Status, 200, "{}"}, {}},
        {"login dropped", GameServiceSignIn::Status::Success, Fault{FaultKind::Drop}, {}},
        {"login other code", GameServiceSignIn::Status::Success,
         Fault{FaultKind::Status, 400, R"({"errors":{"serverError":"SERVER_FAILED"}})"}, {}},
        {"sign-up 200 {}", GameServiceSignIn::Status::Success, {}, Fault{FaultKind::Status, 200, "{}"}},
        {"sign-up taken", GameServiceSignIn::Status::Success, {},
         Fault{FaultKind::Status, 400, R"({"errors":{"username":"ALREADY_EXIST"}})"}},
    };
    controller->SetUsername("kaplan1");
    OpenSettings();
    EXPECT_FALSE(Shown(Settings().ErrorWhileSigningInText()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Scripted anew per row, since the status changes and the sign-in is tried again on the
        // same open panel.
        GameServiceSignIn::Script(row.status, "gp-9", 3);
        if (row.loginFault) fake.AddFault("/logingoogle", *row.loginFault);
        if (row.signUpFault) fake.AddFault("/signingoogle", *row.signUpFault);
        ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
        EXPECT_FALSE(Shown(Settings().ErrorWhileSigningInText()));  // hidden at the press
        EXPECT_FALSE(Settings().AndroidSignInButton()->interactable());
        Step(3);
        ASSERT_TRUE(Replied());
        EXPECT_TRUE(Shown(Settings().ErrorWhileSigningInText()));
        // Unlike a declined question, a failed attempt gives the button back without reopening the
        // panel, and the next row needs it.
        EXPECT_TRUE(Settings().AndroidSignInButton()->interactable());
        EXPECT_EQ(controller->GetToken(), "");
        EXPECT_FALSE(IsOpen(YesNo()));
    }
}

TEST_F(SettingsPanelTest, RepliesAfterTheMenuIsGoneRunNothing) {
    // A pending player id, a pending game-service answer and a pending game-service login.
    LogIn("ayse_k");
    fake.AddFault("/getuserid", {FaultKind::Hold});
    OpenSettings();
    // The panel is refilled as a guest's while it stays open. That brings back the sign-in button
    // with the id request still pending, so both can be outstanding when the menu goes.
    controller->SetToken("");
    Settings().InitializeScreen(UI::SettingsPanelDataGenerator::Instance()->GenerateData());
    GameServiceSignIn::Script(GameServiceSignIn::Status::Success, "gp-2", 4);
    ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
    UI::SettingsPanel* first = &Settings();
    (void)first;
    Engine::Destroy(menu->gameObject());
    // Runs on after the menu is gone, giving the scripted answer time to arrive with no panel to
    // receive it.
    Step(6);
    ASSERT_TRUE(ReleaseOnceArrived("/getuserid"));
    ASSERT_TRUE(Replied());
    Step(5);
    EXPECT_EQ(UI::SettingsPanel::Instance(), nullptr);
    // No login was sent, so the sign-in answer was not acted on after the panel was gone.
    EXPECT_EQ(fake.CountPath("/logingoogle"), 0);
    EXPECT_EQ(controller->GetToken(), "");
    // The sign-in must not leave an entry waiting either.
    EXPECT_EQ(GameServiceSignIn::PendingCount(), 0);
}

TEST_F(SettingsPanelTest, AGameServiceLoginAnsweredAfterTheMenuIsGoneRunsNothing) {
    GameServiceSignIn::Script(GameServiceSignIn::Status::Success, "gp-3", 1);
    fake.AddFault("/logingoogle", {FaultKind::Hold});
    OpenSettings();
    ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
    // Waits until the chain has reached the login, so the menu is destroyed at this stage and not
    // during the sign-in before it.
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/logingoogle") == 1; }));
    Engine::Destroy(menu->gameObject());
    Step();
    fake.ReleaseHolds();
    ASSERT_TRUE(Replied());
    Step(5);
    // No account has the id "gp-3", so a living panel would have gone on to sign up after this
    // reply.
    EXPECT_EQ(fake.CountPath("/signingoogle"), 0);
    EXPECT_EQ(controller->GetToken(), "");
}

TEST_F(SettingsPanelTest, ClosingDuringAGameServiceLoginCancelsIt) {
    GameServiceSignIn::Script(GameServiceSignIn::Status::Success, "gp-4", 1);
    fake.AddFault("/logingoogle", {FaultKind::Hold});
    OpenSettings();
    ASSERT_TRUE(Click(Settings().AndroidSignInButton()));
    ASSERT_TRUE(TestSupport::RunUntil([&] { return fake.CountPath("/logingoogle") == 1; }));
    ASSERT_TRUE(Click(Settings().CloseButton()));
    // Closing frees the service while the reply is still held, so it is the cancel and not an
    // answer that ends the request.
    ASSERT_TRUE(TestSupport::RunUntil([&] { return !login->RequestInProgress(); }));
    fake.ReleaseHolds();
    ASSERT_TRUE(Replied());
    // "gp-4" belongs to no account, so a login that was still alive would have been followed by a
    // sign-up.
    EXPECT_EQ(fake.CountPath("/signingoogle"), 0);
    EXPECT_FALSE(IsOpen(Settings()));
}

TEST_F(SettingsPanelTest, TheAppleButtonIsNeverShownAndDoesNothing) {
    OpenSettings();
    EXPECT_FALSE(Shown(Settings().AppleSignInButton()));
    // With no listener attached, even a click that reached the hidden button would have no effect.
    EXPECT_EQ(Settings().AppleSignInButton()->onClick().listenerCount(), 0);
    LogIn("ayse_k");
    // Filled again for a logged-in player, so the button is checked in both views.
    Settings().InitializeScreen(UI::SettingsPanelDataGenerator::Instance()->GenerateData());
    EXPECT_FALSE(Shown(Settings().AppleSignInButton()));
}

TEST_F(SettingsPanelTest, ANewerBackendRecordDeclinedOpensTheMainMenuAndTheMoneyBarOnceTheTutorialIsDone) {
    int mainMenuOpened = 0;
    // Replaces the real opener with a counter, so the test sees the request without the main menu
    // being built.
    UI::AccountPanelOpeners::SetMainMenuOpener([&] { ++mainMenuOpened; });
    UI::UseNewPlayerDataPanelDataGenerator* generator = UI::UseNewPlayerDataPanelDataGenerator::Instance();
    // In tutorial mode the main menu's fill hides the bar, and a show would undo that hide.
    for (const bool tutorialDone : {false, true}) {
        if (tutorialDone) manager->SetTutorialCompleted();
        // The mode is chosen before GenerateData, whose result is the content the popup is shown
        // with.
        generator->SetModeToNewRemoteDataAvailable();
        menu->ShowPanelToTop(YesNo(), generator->GenerateData());
        Step();
        EXPECT_EQ(YesNo().TitleText()->text(), Engine::Localization::GetString("Texts", "NewGameFoundTitle"));
        ASSERT_TRUE(Click(YesNo().NoButton()));
        // The counter runs across both passes, so the expected total is 1 and then 2.
        EXPECT_EQ(mainMenuOpened, tutorialDone ? 2 : 1);
        // The bar's parent tells whether it was shown: it sits under the money parent only in the
        // pass with the tutorial done.
        EXPECT_EQ(global.moneyPanel->transform()->parent() == parents.money->transform(), tutorialDone);
        // The popup is given time to close, since the next pass shows the same one again.
        Step(60);
        EXPECT_FALSE(IsOpen(YesNo()));
    }
    EXPECT_EQ(scenes.initSceneLoads, 0);
}

TEST_F(SettingsPanelTest, EveryLabelKeyExistsInBothLocales) {
    // Reads the locale file itself rather than asking the localization service, so a key missing
    // from one language shows up as missing.
    const auto table = [](const char* code) {
        std::ifstream in(Engine::AssetPaths::Resolve(std::string("localization/Texts.") + code + ".json"));
        return nlohmann::json::parse(in);
    };
    const nlohmann::json en = table("en");
    const nlohmann::json tr = table("tr");
    // These two are seeded by hand so that they are checked even if no label carries them.
    std::set<std::string> keys = {"AccountFoundTitle", "AccountFoundMessage"};
    // Collects keys from the panels' own labels, so a label added to one of these five is covered
    // without changing the test. The set merges keys used more than once.
    for (const UI::UIPanelBase* panel : std::initializer_list<const UI::UIPanelBase*>{
             &Settings(), &Language(), &Login(), &SignUp(), &YesNo()})
        for (const auto* label : panel->gameObject()->GetComponentsInChildren<Engine::LocalizedText>(true))
            keys.insert(label->Key());
    // Guards against a search that finds nothing: with too few keys the loop below would pass
    // almost without checking.
    EXPECT_GT(keys.size(), 20u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(en.contains(key)) << key;
        EXPECT_TRUE(tr.contains(key)) << key;
    }
}

}  // namespace
}  // namespace AccountPanelsTests
