#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "General/SingletonRule.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "PersistantKeys.h"
#include "Scenes/GameScene.h"
#include "Services/Admob/AdmobService.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapManager.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PreferenceStore.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using TestSupport::EngineTest;

using AdmobServiceTest = EngineTest;

TEST_F(AdmobServiceTest, AReadyAdKeepsTheLatestCallbackUntilItClosesAndAnAdNotReadyNeverCallsBack) {
    AdmobService ads;
    ads.Initialize();
    ASSERT_EQ(AdmobService::Instance(), &ads);
    std::vector<std::string> calls;

    ads.ShowRewardedAd([&] { calls.push_back("refused"); });
    EXPECT_EQ(ads.FailedShowCount(), 1);
    EXPECT_FALSE(ads.HasPendingCallback());
    ads.CloseAd();
    EXPECT_TRUE(calls.empty()) << "a failed show never calls back";

    ads.SetRewardedAdReady(true);
    ads.ShowRewardedAd([&] { calls.push_back("first"); });
    ads.ShowRewardedAd([&] { calls.push_back("second"); });
    EXPECT_EQ(ads.ShowCount(), 2);
    EXPECT_TRUE(calls.empty()) << "nothing is granted before the ad closes";
    ads.CloseAd();
    ads.CloseAd();
    EXPECT_EQ(calls, std::vector<std::string>{"second"}) << "one slot, run once";
}

TEST_F(AdmobServiceTest, ASecondServiceIsRefusedAndTheFirstStaysInUse) {
    AdmobService first;
    AdmobService second;
    first.Initialize();
    second.Initialize();
    EXPECT_EQ(AdmobService::Instance(), &first);
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
    first.Initialize();
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1) << "the registered one may initialise again";
}

using SceneSwitcherTest = EngineTest;

TEST_F(SceneSwitcherTest, TheSwitcherIsPersistentAndASecondSwitcherIsDestroyed) {
    auto* switcher = Engine::GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    switcher->Initialize();
    EXPECT_EQ(switcher->gameObject()->scene(), Engine::SceneManager::PersistentScene());

    auto* second = Engine::GameObject::Create("SecondSwitcher")->AddComponent<SceneSwitcher>();
    second->Initialize();
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
    Step();
    EXPECT_EQ(SceneSwitcher::Instance(), switcher);
    EXPECT_EQ(Engine::FindObjectsOfType<SceneSwitcher>().size(), 1u);
}

class MapManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadSettings();
    }
    // The section templates name the track's and the tutorial's components.
    static void LoadSettings() { ASSERT_TRUE(Scenes::LoadGameSceneSettings()); }
    MapManager* MakeManager() {
        auto* manager = Engine::GameObject::Create("MapManager")->AddComponent<MapManager>();
        manager->Initialize();
        return manager;
    }
};

TEST_F(MapManagerTest, TheDefaultMapLoadsFromItsFolderAndAMapWithoutSectionsFails) {
    MapManager* maps = MakeManager();
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::NotDefined);
    EXPECT_FALSE(maps->MapReady());
    EXPECT_FALSE(maps->MapFailed());

    maps->LoadMap(NonConsumableItemID::Map_Default);
    EXPECT_EQ(log.Count("Trying to load map: Map_Default"), 1);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps->MapReady());
    const InGameLevelGeneration::MapFolderSectionLists folder("Map_Default", false);
    EXPECT_EQ(maps->ObstacleSectionDatas(), folder.ObstacleSectionDatas());
    EXPECT_EQ(maps->EnvironmentSectionDatas(), folder.EnvironmentSectionDatas());
    EXPECT_FALSE(maps->ObstacleSectionDatas().empty());

    // No map but the default one ships its sections yet.
    maps->LoadMap(NonConsumableItemID::Map_Castle);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Castle);
    EXPECT_TRUE(maps->MapFailed());
    EXPECT_FALSE(maps->MapReady());

    // Not a map at all: reported, and the current map stays.
    log.Clear();
    maps->LoadMap(NonConsumableItemID::Viking_Wise);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Castle);
}

TEST_F(MapManagerTest, TheTutorialSectionsAreReadOnlyWhileTheStoredTutorialIsDue) {
    struct Case {
        const char* what;
        std::optional<int> storedFlag;  // none: no store at all
        bool listRead;
    };
    const std::vector<Case> cases = {
        {"tutorial due", 0, true},
        {"tutorial completed", 1, false},
        {"no store", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetForTests();
        LoadSettings();
        TestSupport::StorageTempFolder temp;
        std::optional<Engine::PreferenceStore> store;
        std::optional<LocalPersistentDataManager> prefs;
        if (c.storedFlag) {
            store.emplace(temp.Path());
            prefs.emplace(*store);
            prefs->Initialize("en");
            store->SetInt(PersistantKeys::TutorialCompleted, *c.storedFlag);
        }
        MapManager* maps = MakeManager();
        ASSERT_EQ(maps->TutorialObstacleSectionDatas() != nullptr, c.listRead);
        if (c.listRead) {
            using InGameLevelGeneration::SectionDataLoader;
            const auto folder = SectionDataLoader::LoadObstacleSectionFolder("sections/tutorial");
            ASSERT_TRUE(folder.has_value());
            EXPECT_EQ(*maps->TutorialObstacleSectionDatas(), *folder);
            EXPECT_EQ(maps->TutorialObstacleSectionDatas()->size(), 5u);
        }
    }
}

}  // namespace
}  // namespace RunFlowTests
