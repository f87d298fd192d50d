#include <string>

#include "EngineTest.h"
#include "GameEvents.h"
#include "General/SingletonRule.h"
#include "Scenes/GameScene.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "Services/Tasks/TaskManager.h"
#include "StorageTempFolder.h"
#include "UI/Panels/MainMenu/BanPanel.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelDataGenerator.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CrashReporter.h"

namespace {

using namespace TulverminkRemaster;
using Services::Tasks::TaskAbstract;
using Services::Tasks::TaskManager;

class MissionStartupTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::GameInitializer::SetOptions({temp.Path(), true});
        Scenes::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameEvents::AdWatched.Clear();
        GameEvents::GameStarted.Clear();
        GameEvents::GameEnded.Clear();
        GameEvents::MoneySpend.Clear();
        GameEvents::GameContinuedAfterDead.Clear();
        Scenes::GameInitializer::SetOptions({});
    }
    static bool SettledOnMenu() {
        const auto* switcher = Services::SceneSwitcher::Instance();
        const auto* applier = Services::NewRemoteDataApplier::Instance();
        return Engine::SceneManager::GetActiveScene()->buildIndex() == Scenes::MenuSceneBuildIndex && switcher &&
               !switcher->IsSwitching() && applier && !applier->Applying();
    }
    static std::string LiveList() {
        std::string text;
        TaskManager::WriteTasks(TaskManager::Instance()->Tasks(), text);
        return text;
    }

    TestSupport::StorageTempFolder temp;
};

// Step 20 makes the first launch's missions; an account change runs start-up again, which
// rebuilds them from the store on the same asset, with the save subscribed once.
TEST_F(MissionStartupTest, StartUpMakesTheMissionsAndARerunRebuildsThemFromTheStore) {
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    for (int i = 0; i < 600 && !SettledOnMenu(); ++i) Step();
    ASSERT_TRUE(SettledOnMenu());
    TaskManager* manager = TaskManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Tasks().size(), 3u);
    const std::string first = LiveList();
    const TaskAbstract* before = manager->Tasks()[0].get();
    ASSERT_NE(UI::TasksPanelDataGenerator::Instance(), nullptr);
    ASSERT_NE(UI::DeleteAccountPanelDataGenerator::Instance(), nullptr);
    EXPECT_EQ(UI::TasksPanelDataGenerator::Instance()->GenerateData().TaskPanelContentDataList.size(), 3u);

    Services::NewRemoteDataApplier::Instance()->ApplyNewPlayerData(
        "", Services::PlayerDataController::GetNewEmptyPlayerData());
    Step();
    for (int i = 0; i < 900 && !SettledOnMenu(); ++i) Step();
    ASSERT_TRUE(SettledOnMenu());
    EXPECT_EQ(TaskManager::Instance(), manager);
    EXPECT_EQ(LiveList(), first);
    EXPECT_NE(manager->Tasks()[0].get(), before) << "the list is made afresh from the store";
    EXPECT_EQ(TaskAbstract::OnTaskSaveToDisk.SubscriberCount(), 1);
    // The first mission under the tests' seed counts ads: one ad is one write.
    ASSERT_EQ(manager->Tasks()[0]->TaskType(), Services::Tasks::TaskType::WatchAd);
    const long saves = TaskManager::SaveCount();
    GameEvents::AdWatched.Invoke();
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    // The ban notice is built once, by the first init scene, and lives on beside the services.
    EXPECT_EQ(Engine::FindObjectsOfType<UI::BanPanel>(true).size(), 1u);
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), 0u);
    // The one error is the re-run's second ad service, refused so the first keeps its ad.
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

}  // namespace
