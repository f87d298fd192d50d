/*
 * Runs start-up from the init scene at index 0 and checks what it leaves behind: the services, the
 * active scene and the reporters' records. Anything a test wants stored or replaced has to be in
 * place before it loads index 0, because the start-up steps are complete two frames later. From
 * there the tests step frames through the splash, the menu load and the uncover. Results are read
 * from the service singletons, the shared log and the recorder files in the fixture's temp folder.
 */
#include "Services/Admob/AdmobService.h"
#include "Services/Admob/OnlineAdLoader.h"
#include "Services/Audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/PreferenceStore.h"
#include "General/SingletonRule.h"
#include "EngineTest.h"
#include "GameEvents.h"
#include "Scenes/GameScene.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CrashReporter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Player/PlayerDataController.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppEvents.h"

#include <fstream>
#include <string>
#include <vector>

using namespace TulverminkRemaster;

namespace {

class StartupFlowTest : public TestSupport::EngineTest {
protected:
    // The options are set before a test can load the init scene, so start-up keeps its data in
    // this test's own folder.
    void SetUp() override {
        EngineTest::SetUp();
        GameEvents::GameStarted.Clear();
        Scenes::GameInitializer::SetOptions({temp.Path(), true});
        Scenes::RegisterScenes();
    }
    // The engine goes down first, while the options still name the temp folder; the folder itself
    // is a member and is destroyed only after TearDown returns. GameStarted outlives a test, so
    // its subscribers are dropped here.
    void TearDown() override {
        EngineTest::TearDown();
        GameEvents::GameStarted.Clear();
        Scenes::GameInitializer::SetOptions({});
    }
    static int ActiveIndex() { return Engine::SceneManager::GetActiveScene()->buildIndex(); }
    // Judges the cover by the front panel's height: at y = -999 it still counts as covered, at
    // -1000 it does not. The loading panel is used without a null check, so call this only once
    // start-up has built it.
    static bool Covered() {
        const Engine::Transform* front = UI::LoadingPanel::Instance()->transform()->Find("FrontPanel");
        return front->gameObject()->GetComponent<Engine::RectTransform>()->position().y > -1000;
    }

    TestSupport::StorageTempFolder temp;
};

// Start-up brings the sound and ad services up under its own object: the audio manager from the
// stored switches and volumes, the ad panel loaded for the game scene, the ad service loading at
// every run start.
TEST_F(StartupFlowTest, TheSoundAndAdServicesStartUnderTheStartupObjectFromTheStoredSettings) {
    {
        // The inner scope flushes and closes this store before the init scene loads, so start-up
        // finds the values as an earlier launch would have left them.
        Engine::PreferenceStore stored(temp.Path());
        stored.SetInt("MusicActive", 0);
        stored.SetFloat("MusicVolume", 0.8f);
        stored.SetFloat("SfxVolume", 0.25f);
        stored.Flush();
    }
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    Step(2);
    auto* init = Scenes::GameInitializer::Instance();
    ASSERT_NE(init, nullptr);
    ASSERT_TRUE(init->Completed());
    Services::AudioManager* audio = Services::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->transform()->parent(), init->transform());
    EXPECT_FALSE(audio->IsMusicActive());
    // Switched-off music disables the loop but still sets its volume: the stored 0.8 is expected
    // as 0.4 on the source, while the effects volume comes back unscaled.
    EXPECT_FALSE(audio->MusicLoop()->enabled());
    EXPECT_FLOAT_EQ(audio->MusicLoop()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.25f);
    Services::OnlineAdLoader* loader = Services::OnlineAdLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->transform()->parent(), init->transform());
    Step(5);
    EXPECT_TRUE(loader->AdLoaded());
    ASSERT_NE(Services::AdmobService::Instance(), nullptr);
    EXPECT_EQ(Services::AdmobService::Instance(), init->Ads());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Index 0 plays the splash covered, opens the menu and uncovers it; Play starts a run.
TEST_F(StartupFlowTest, TheInitSceneLeadsToTheMenuAndPlayStartsARun) {
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    Step();
    ASSERT_EQ(ActiveIndex(), Scenes::InitSceneBuildIndex);
    // The first frame only makes the init scene active; the start-up steps are complete after the
    // second.
    Step();
    auto* init = Scenes::GameInitializer::Instance();
    ASSERT_NE(init, nullptr);
    EXPECT_TRUE(init->Completed());
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), 0u);

    // The splash takes 120 frames and the menu load 14; the 60 frames stepped after that are the
    // uncover.
    Step(120 + 14);
    ASSERT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex);
    Step(60);
    EXPECT_FALSE(Covered());
    // The user-name popup opened during the load survives it.
    ASSERT_NE(UI::GlobalUIManager::Instance(), nullptr);

    int started = 0;
    // The handler refers to a local counter, so it must not stay subscribed beyond this test;
    // TearDown clears the event.
    GameEvents::GameStarted.Subscribe([&] { ++started; });
    auto* menu = Engine::FindObjectOfType<Scenes::MenuInitializer>();
    ASSERT_NE(menu, nullptr);
    menu->PlayButton()->onClick().Invoke();
    // A second tap in the same frame must not start a second run, hence the single start expected
    // below.
    menu->PlayButton()->onClick().Invoke();
    // The bound of 180 frames makes a switch that never ends fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 180 && Services::SceneSwitcher::Instance()->IsSwitching(); ++i) Step();
    EXPECT_EQ(ActiveIndex(), Scenes::GameSceneBuildIndex);
    EXPECT_EQ(started, 1);
    Step(60);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Counts the recorder lines of one kind in <data folder>/telemetry/<file>.
int RecordedLines(const std::filesystem::path& folder, const std::string& file, const std::string& kind) {
    // A missing file leaves the stream failed, so the loop never runs and the count is 0.
    std::ifstream in(folder / "telemetry" / file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) ++n;
    return n;
}

// The crash reporter, analytics and app events start once, before the sequence's first step, and
// a re-run of start-up after an account change starts none of them again.
TEST_F(StartupFlowTest, TheReportersStartOnceBeforeTheSequenceAndNotAgainOnARerun) {
    struct AtFirstStep {
        int dependencyChecks;
        bool analytics;
        int appEventsInits;
    };
    std::vector<AtFirstStep> seen;
    // Takes the place of the init scene registered in SetUp, so each build of it, including the
    // re-run's, gets the recording first step.
    Engine::SceneManager::RegisterScene(Scenes::InitSceneBuildIndex, "Init", [&seen](Engine::Scene&) {
        Scenes::GameInitializer* init = Scenes::BuildInitScene();
        Scenes::StartupStep first = init->Steps().front();
        ASSERT_EQ(first.number, 1);
        // The old action is copied into the wrapper before the assignment replaces it, so the
        // wrapper calls the original and not itself.
        first.action = [&seen, action = first.action] {
            seen.push_back({Engine::CrashReporter::DependencyChecks(), Engine::Analytics::IsInitialized(),
                            Engine::AppEvents::InitCount()});
            if (action) action();
        };
        init->SetStep(std::move(first));
    });
    // The menu is already active when the new player data is applied, so its index alone cannot
    // show that the re-run has ended; the switcher and the applier must be idle too. Both are null
    // until start-up creates them.
    auto settledOnMenu = [] {
        const auto* switcher = Services::SceneSwitcher::Instance();
        const auto* applier = Services::NewRemoteDataApplier::Instance();
        return ActiveIndex() == Scenes::MenuSceneBuildIndex && switcher && !switcher->IsSwitching() && applier &&
               !applier->Applying();
    };
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    for (int i = 0; i < 600 && !settledOnMenu(); ++i) Step();
    ASSERT_TRUE(settledOnMenu());
    ASSERT_EQ(seen.size(), 1u);
    // Analytics starts at once; the two checks answer a frame later.
    EXPECT_TRUE(seen[0].analytics);
    EXPECT_EQ(seen[0].dependencyChecks, 0);
    EXPECT_EQ(seen[0].appEventsInits, 0);
    EXPECT_EQ(Engine::CrashReporter::DependencyChecks(), 1);
    EXPECT_EQ(Engine::AppEvents::InitCount(), 1);
    EXPECT_TRUE(Engine::CrashReporter::ReportUncaughtExceptionsAsFatal());

    Services::NewRemoteDataApplier::Instance()->ApplyNewPlayerData(
        "", Services::PlayerDataController::GetNewEmptyPlayerData());
    Step();
    for (int i = 0; i < 900 && !settledOnMenu(); ++i) Step();
    ASSERT_TRUE(settledOnMenu());
    // The second entry proves that step 1 ran again, so the unchanged counters below mean the
    // reporters were left alone, not that start-up was skipped.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(Engine::CrashReporter::DependencyChecks(), 1);
    EXPECT_EQ(Engine::AppEvents::InitCount(), 1);

    // The files cover both start-ups, so a reporter started twice would show as a count of 2.
    EXPECT_EQ(RecordedLines(temp.Path(), "analytics.jsonl", "start"), 1);
    EXPECT_EQ(RecordedLines(temp.Path(), "app-events.jsonl", "init"), 1);
    EXPECT_EQ(RecordedLines(temp.Path(), "crash-reports.jsonl", "dependencies"), 1);
    EXPECT_EQ(log.Count("Crash reporter ready (local recorder)"), 1);
    EXPECT_EQ(log.Count("App events SDK initialised"), 1);
    // The only error: the re-run's ad service is refused, and the first one goes on.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
}

}  // namespace
