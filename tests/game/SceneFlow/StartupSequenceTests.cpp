#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/localization/Localization.h"
#include "engine/services/CrashReporter.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/task/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

using namespace TulverminkRemaster;
using Strings = std::vector<std::string>;

namespace {

// The shipped data under a root of its own, without one settings file.
void HideSettingsFile(const std::filesystem::path& scratch, const std::string& file) {
    namespace fs = std::filesystem;
    const std::string shippedRoot = Engine::AssetPaths::Root();
    const fs::path root = scratch / "assets";
    fs::create_directories(root / "settings");
    for (const auto& entry : fs::directory_iterator(shippedRoot))
        if (entry.path().filename() != "settings") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(shippedRoot) / "settings"))
        if (entry.path().filename() != file) fs::create_symlink(entry.path(), root / "settings" / entry.path().filename());
    Engine::AssetPaths::SetRoot(root.string());
}

class StartupSequenceTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shippedRoot = Engine::AssetPaths::Root();
    }
    // A fresh process whose player data lives in `dataFolder`.
    void NewProcess(const std::filesystem::path& dataFolder) {
        Engine::Application::ResetForTests();
        Engine::AssetPaths::SetRoot(shippedRoot);
        Scenes::GameInitializer::SetOptions({dataFolder, true});
        Scenes::RegisterScenes();
        ran.clear();
        splashFrame = -1;
    }
    void TearDown() override {
        EngineTest::TearDown();
        Scenes::GameInitializer::SetOptions({});
        Engine::AssetPaths::SetRoot(shippedRoot);
    }

    // The init scene as shipped, after `change` edited its steps; every step notes its number and
    // the frame as it begins.
    void UseInitScene(std::function<void(Scenes::GameInitializer&)> change = {}) {
        Engine::SceneManager::RegisterScene(Scenes::InitSceneBuildIndex, "Init", [this, change](Engine::Scene&) {
            Scenes::GameInitializer* init = Scenes::BuildInitScene();
            if (change) change(*init);
            for (Scenes::StartupStep& step : init->Steps()) {
                auto inner = step.action;
                step.action = [this, number = step.number, inner] {
                    ran.push_back(number);
                    if (number == 30) splashFrame = Engine::Time::frameCount();
                    if (inner) inner();
                };
            }
        });
    }

    // A record with a user name, stored as an earlier process left it.
    static void StoreNamedPlayer(const std::filesystem::path& dataFolder) {
        Engine::PreferenceStore store(dataFolder);
        Services::LocalPersistentDataManager prefs(store);
        Services::Data::PlayerData record;
        record.SetUsername("runner");
        prefs.SaveLocalPlayerRecord(record);
        ASSERT_TRUE(store.Flush());
    }

    static bool MenuOpen() {
        const auto* switcher = Services::SceneSwitcher::Instance();
        return Engine::SceneManager::GetActiveScene()->buildIndex() == Scenes::MenuSceneBuildIndex && switcher &&
               !switcher->IsSwitching() && Engine::FindObjectOfType<Scenes::MenuInitializer>();
    }
    static bool Uncovered() {
        const Engine::Transform* front = UI::LoadingPanel::Instance()->transform()->Find("FrontPanel");
        return front->gameObject()->GetComponent<Engine::RectTransform>()->position().y <= -1000;
    }
    // The menu is open and a tap on Play reaches Play: nothing covers it.
    static bool PlayClickable() {
        if (!MenuOpen() || !Uncovered()) return false;
        Engine::Button* play = Engine::FindObjectOfType<Scenes::MenuInitializer>()->PlayButton();
        if (!play || !play->IsInteractable()) return false;
        const auto* rect = play->gameObject()->GetComponent<Engine::RectTransform>();
        const Engine::Image* hit = Engine::UITree::Raycast(rect->screenRect().center());
        return hit && hit->transform()->IsChildOf(play->transform());
    }
    static bool UserNamePopupOpen() {
        const UI::SetUserNamePanel* popup = UI::GlobalUIManager::Instance()->GetSetUserNamePanel();
        return popup && popup->gameObject()->activeInHierarchy();
    }
    // Frames stepped from the load of index 0 until `done`, or -1 after `limit` frames.
    static int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done()) return frames;
            Step();
        }
        return -1;
    }
    static std::vector<int> AllSteps() {
        std::vector<int> all(30);
        std::iota(all.begin(), all.end(), 1);
        return all;
    }

    // Folders outlive the processes that wrote to them: the last is ended by TearDown.
    std::filesystem::path NewFolder() {
        folders.push_back(std::make_unique<TestSupport::StorageTempFolder>());
        return folders.back()->Path();
    }

    std::vector<std::unique_ptr<TestSupport::StorageTempFolder>> folders;
    std::string shippedRoot;
    std::vector<int> ran;
    std::int64_t splashFrame = -1;
};

// Every step runs in the table's order in the first frames, then the splash plays, then the menu
// opens; only a player without a user name gets the popup over it. At the default timings (splash
// 120 frames, menu load 14, uncover 60) a named player can tap Play within 240 frames of launch.
TEST_F(StartupSequenceTest, TheStepsRunInOrderThenTheSplashThenTheMenuWithThePopupOnlyWithoutAName) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named player" : "player without a user name");
        const std::filesystem::path data = NewFolder();
        NewProcess(data);
        if (named) StoreNamedPlayer(data);
        UseInitScene();

        const std::int64_t launch = Engine::Time::frameCount();
        Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
        std::int64_t switchFrame = -1;
        const int toMenu = FramesUntil(
            [&] {
                const auto* switcher = Services::SceneSwitcher::Instance();
                if (switchFrame < 0 && switcher && switcher->IsSwitching()) switchFrame = Engine::Time::frameCount();
                return MenuOpen();
            },
            600);
        ASSERT_GE(toMenu, 0);
        EXPECT_EQ(ran, AllSteps());
        EXPECT_TRUE(Scenes::GameInitializer::Instance()->Completed());
        ASSERT_GE(splashFrame, launch);
        ASSERT_GT(switchFrame, 0);
        // The switch waits for both logos; the menu comes after it.
        EXPECT_GE(switchFrame - splashFrame, 120);
        EXPECT_GT(launch + toMenu, switchFrame);
        EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), Strings{});

        if (named) {
            const int clickable = FramesUntil(PlayClickable, 240);
            ASSERT_GE(clickable, 0);
            EXPECT_LE(toMenu + clickable, 240);
            EXPECT_FALSE(UserNamePopupOpen());
        } else {
            Step(60);
            EXPECT_TRUE(UserNamePopupOpen());
            EXPECT_FALSE(PlayClickable());  // the popup is over the menu
        }
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        log.Clear();
    }
}

struct FailureCase {
    const char* name;
    std::function<void(const std::filesystem::path& scratch)> before;
    std::function<void(Scenes::GameInitializer&)> change;
    Strings reports;
};

// A step that never answers: its service was asked, its task never ends.
Engine::Task<> NeverAnswers() { co_await Engine::WaitUntil([] { return false; }); }

Scenes::StartupStep& StepNumber(Scenes::GameInitializer& init, int number) {
    for (Scenes::StartupStep& step : init.Steps())
        if (step.number == number) return step;
    throw std::logic_error("no such step");
}

// Whatever fails on the way, each failure sends its reports, every later step runs and the
// sequence still ends on the menu.
TEST_F(StartupSequenceTest, AFailingStepSendsItsReportsAndTheSequenceStillEndsOnTheMenu) {
    const std::vector<FailureCase> cases = {
        {"a service that throws", {},
         [](Scenes::GameInitializer& init) {
             Scenes::StartupStep& step = StepNumber(init, 12);
             step.action = [] { throw std::runtime_error("the timers broke"); };
         },
         {"Could not initialize pausable timer manager", "the timers broke"}},
        {"a failed localization start", [](const std::filesystem::path&) { Engine::Localization::SetInitializeFails(true); }, {},
         {"Could not initialize localization manager", "The localization system failed to start",
          "Could not select locale", "The localization system is not initialised"}},
        {"a missing settings file",
         [](const std::filesystem::path& scratch) {
             HideSettingsFile(scratch, "CameraGlobalSettings.json");
         }, {},
         {"the shipped settings could not be loaded"}},
        {"a step that never answers", {},
         [](Scenes::GameInitializer& init) { StepNumber(init, 21).awaited = &NeverAnswers; },
         {"Could not initialize map manager", "timed out after 20 s"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess(NewFolder());
        if (c.before) c.before(NewFolder());
        UseInitScene(c.change);

        Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
        ASSERT_GE(FramesUntil(MenuOpen, 1800), 0);
        EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), c.reports);
        EXPECT_EQ(ran, AllSteps());
        // The store and the player record exist whatever failed before them.
        EXPECT_NE(Services::LocalPersistentDataManager::Instance(), nullptr);
        EXPECT_NE(Services::PlayerDataController::Instance(), nullptr);
    }
}

// An awaited step that never answers is cut after 20 s of unscaled time, also with the game's
// time stopped, and the splash follows at once.
TEST_F(StartupSequenceTest, AStepThatNeverAnswersIsCutAfterTwentyUnscaledSeconds) {
    NewProcess(NewFolder());
    std::int64_t askedAt = -1;
    UseInitScene([&askedAt](Scenes::GameInitializer& init) {
        StepNumber(init, 21).awaited = [&askedAt] {
            askedAt = Engine::Time::frameCount();
            return NeverAnswers();
        };
    });
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    ASSERT_GE(FramesUntil([&askedAt] { return askedAt >= 0; }, 10), 0);
    Engine::Time::SetTimeScale(0);
    while (Engine::Time::frameCount() < askedAt + 1199) Step();
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), Strings{});
    EXPECT_EQ(ran.back(), 21);
    Step();
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), (Strings{"Could not initialize map manager", "timed out after 20 s"}));
    EXPECT_EQ(ran.back(), 30);
}

// Asked to start again while it runs, start-up starts nothing twice and the second caller's task
// ends with the running sequence.
TEST_F(StartupSequenceTest, ASecondInitializeWhileOneRunsFollowsTheRunningSequence) {
    NewProcess(NewFolder());
    Engine::Task<> second;
    bool asked = false;
    UseInitScene([&](Scenes::GameInitializer& init) {
        Scenes::StartupStep& step = StepNumber(init, 5);
        step.action = [&second, &asked, &init, inner = step.action] {
            if (!asked) {
                asked = true;
                second = init.Initialize();
            }
            inner();
        };
    });
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    ASSERT_GE(FramesUntil([] { return Scenes::GameInitializer::Instance() && Scenes::GameInitializer::Instance()->Completed(); }, 60), 0);
    ASSERT_TRUE(second.IsValid());
    Step();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(ran, AllSteps());
    ASSERT_GE(FramesUntil(MenuOpen, 600), 0);
    EXPECT_EQ(ran, AllSteps());
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), Strings{});
}

// Without a player controller the logos' callback still opens the menu and leaves out the popup,
// which would have nothing to ask the user name for.
TEST_F(StartupSequenceTest, WithoutAPlayerControllerTheMenuOpensWithoutTheUserNamePopup) {
    NewProcess(NewFolder());
    UseInitScene([](Scenes::GameInitializer& init) {
        StepNumber(init, 24).action = [] { throw std::runtime_error("the record broke"); };
    });
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    ASSERT_GE(FramesUntil(MenuOpen, 600), 0);
    Step(60);
    EXPECT_EQ(Services::PlayerDataController::Instance(), nullptr);
    EXPECT_FALSE(UserNamePopupOpen());
    EXPECT_EQ(log.Count("No player data controller after start-up: the user-name popup is skipped"), 1);
}

}  // namespace
