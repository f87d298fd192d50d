/*
 * Checks two services that a run relies on: the scene switcher, which must survive scene changes
 * as a single instance, and the map manager, which downloads maps by label, holds the current one
 * and reads the tutorial's sections. The map manager does its tutorial read during Initialize, so
 * these tests prepare settings, stored flag and asset root first and create the manager last.
 * Failures are expected to be logged and to leave the held map as it was, except for ids and lists
 * that are plainly invalid, which throw.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "General/SingletonRule.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "PersistantKeys.h"
#include "Scenes/GameScene.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Map/MapManager.h"
#include "Services/SceneSwitcher.h"
#include "Services/Map/MapSettings.h"
#include "StorageTempFolder.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/io/AssetPaths.h"

#include <nlohmann/json.hpp>

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using TestSupport::EngineTest;

using SceneSwitcherTest = EngineTest;

// A duplicate is not an exception here: it logs one message and destroys itself. The first
// switcher stays the instance.
TEST_F(SceneSwitcherTest, TheSwitcherIsPersistentAndASecondSwitcherIsDestroyed) {
    auto* switcher = Engine::GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    switcher->Initialize();
    EXPECT_EQ(switcher->gameObject()->scene(), Engine::SceneManager::PersistentScene());

    auto* second = Engine::GameObject::Create("SecondSwitcher")->AddComponent<SceneSwitcher>();
    second->Initialize();
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
    // The duplicate is gone only after a frame, so the objects are counted after this step.
    Step();
    EXPECT_EQ(SceneSwitcher::Instance(), switcher);
    EXPECT_EQ(Engine::FindObjectsOfType<SceneSwitcher>().size(), 1u);
}

// Settings are loaded in SetUp, but the manager is not created there. Each test calls MakeManager
// when its store, flag or asset root is ready, because Initialize already acts on them.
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

// Follows one manager through its states: nothing held, loaded, a repeated load, a failed
// download, an unlisted id and finally an empty map. After each refusal the default map must still
// be current.
TEST_F(MapManagerTest, TheDefaultMapLoadsByItsLabelsAndRefusalsLeaveTheCurrentMap) {
    MapManager* maps = MakeManager();
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::NotDefined);
    EXPECT_FALSE(maps->HasCurrentLoad());
    EXPECT_FALSE(maps->MapReady());
    EXPECT_FALSE(maps->MapFailed());
    // A local map is downloaded at once, with progress 1.
    const DownloadingMapContent* local = maps->Downloading(NonConsumableItemID::Map_Default);
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->Downloaded());
    EXPECT_FLOAT_EQ(local->GetProgress(), 1.0f);

    maps->LoadMap(NonConsumableItemID::Map_Default);
    EXPECT_EQ(log.Count("Trying to load map: Map_Default"), 1);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps->MapReady());
    // The label's sections in byte order of their file names: the folder loader's order.
    const InGameLevelGeneration::MapFolderSectionLists folder("Map_Default", false);
    EXPECT_EQ(maps->ObstacleSectionDatas(), folder.ObstacleSectionDatas());
    EXPECT_EQ(maps->EnvironmentSectionDatas(), folder.EnvironmentSectionDatas());
    // Two empty lists would also have matched the folder lists above, so this makes sure that
    // sections were really read.
    EXPECT_FALSE(maps->ObstacleSectionDatas().empty());
    maps->LoadMap(NonConsumableItemID::Map_Default);
    EXPECT_EQ(log.Count("Map is already loaded"), 1);

    // A map whose label the catalogue does not know fails its download; loading it is refused
    // and the held map stays. An id MapSettings does not list raises.
    MapSettings settings;
    // Both maps are listed, but the second one's labels do not exist in the catalogue. Once these
    // settings are initialised, TryDownloadMaps works from this list.
    settings.SetMapAndLabels({{NonConsumableItemID::Map_Default, {"Map_Default_Obstacles", "Map_Default_Environment", true}},
                              {NonConsumableItemID::Map_Viking, {"Map_Missing_Obstacles", "Map_Missing_Environment", false}}});
    settings.Initialize();
    maps->TryDownloadMaps();
    EXPECT_EQ(log.Count("Unknown content label: Map_Missing_Obstacles"), 1);
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Viking)->DownloadFailed());
    // A failed download reports progress 1 as well, so progress alone cannot tell success from
    // failure; check DownloadFailed or Downloaded.
    EXPECT_FLOAT_EQ(maps->Downloading(NonConsumableItemID::Map_Viking)->GetProgress(), 1.0f);
    maps->LoadMap(NonConsumableItemID::Map_Viking);
    EXPECT_EQ(log.Count("Map failed to download: Map_Viking"), 1);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps->MapReady());
    // Unlike a failed download, which is logged, an id missing from the settings is an error of
    // the caller and throws.
    EXPECT_THROW(maps->LoadMap(NonConsumableItemID::Map_Castle), std::out_of_range);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Default);

    // Lists given in code: one without sections counts as failed.
    maps->SetLoadedMap(NonConsumableItemID::Map_Default, {}, {});
    // The id is still the default map's, yet the map now counts as failed: readiness depends on
    // having sections, not on the id.
    EXPECT_TRUE(maps->MapFailed());
    EXPECT_FALSE(maps->MapReady());
}

TEST_F(MapManagerTest, TheAuthoredMapSettingsListEachMapOnceAndADuplicateIsRefused) {
    const auto* settings = MapSettings::Instance();
    const auto maps = settings->MapAndLabelDictionary();
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.front().first, NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps.front().second.IsLocal) << "the default map plays without a connection";
    MapSettings twice;
    twice.SetMapAndLabels({{NonConsumableItemID::Map_Default, {"a", "b", true}},
                           {NonConsumableItemID::Map_Default, {"c", "d", true}}});
    // The duplicate is detected when the dictionary is built, not when the list is set, so the
    // call above accepts it without complaint.
    EXPECT_THROW(twice.MapAndLabelDictionary(), DuplicateMapError);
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
        // Clears what the previous row created, including its manager. The settings go with it,
        // which is why they are loaded again next.
        Engine::Application::ResetForTests();
        LoadSettings();
        // The order of these three matters: they are destroyed in reverse, so the data manager
        // goes before the store it refers to, and the store before its folder. The optionals stay
        // empty for the row without a store.
        TestSupport::StorageTempFolder temp;
        std::optional<Engine::PreferenceStore> store;
        std::optional<LocalPersistentDataManager> prefs;
        if (c.storedFlag) {
            store.emplace(temp.Path());
            prefs.emplace(*store);
            prefs->Initialize("en");
            // Written before MakeManager, because a flag changed after the manager's Initialize
            // would come too late for the read.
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

// A catalogue without the tutorial's label: the failed tutorial load is logged on its own and the
// maps still download and load.
TEST_F(MapManagerTest, AMissingTutorialLabelLeavesTheMapsUsable) {
    // Works on a full copy of the assets, so that editing the catalogue cannot affect other tests.
    TestSupport::StorageTempFolder assets;
    std::filesystem::copy(Engine::AssetPaths::Root(), assets.Path(), std::filesystem::copy_options::recursive);
    const auto cataloguePath = assets.Path() / "content" / "Catalogue.json";
    nlohmann::ordered_json catalogue = nlohmann::ordered_json::parse(std::ifstream(cataloguePath));
    catalogue["labels"].erase("Tutorial_Obstacles");
    // The temporary stream is flushed and closed at the end of this statement, so the manager
    // later reads the complete file.
    std::ofstream(cataloguePath) << catalogue.dump(2);
    // Remembers the root at construction, before it is changed, and puts it back in the
    // destructor, even when an ASSERT leaves the test early. Being declared after the copied
    // folder, it restores the root before that folder is removed.
    struct RootGuard {
        std::string saved = Engine::AssetPaths::Root();
        ~RootGuard() { Engine::AssetPaths::SetRoot(saved); }
    } restoreRoot;
    Engine::AssetPaths::SetRoot(assets.Path().string());

    TestSupport::StorageTempFolder data;
    Engine::PreferenceStore store(data.Path());
    LocalPersistentDataManager prefs(store);
    prefs.Initialize("en");
    // With a completed tutorial the manager would not try the label at all, and the log message
    // expected below would not appear.
    ASSERT_FALSE(prefs.IsTutorialCompleted());
    MapManager* maps = MakeManager();
    EXPECT_EQ(log.Count("Tutorial sections could not be loaded: Unknown content label: Tutorial_Obstacles"), 1);
    EXPECT_EQ(maps->TutorialObstacleSectionDatas(), nullptr) << "no tutorial list: input is not paused";
    ASSERT_NE(maps->Downloading(NonConsumableItemID::Map_Default), nullptr);
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Default)->Downloaded());
    maps->LoadMap(NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps->MapReady());
}

}  // namespace
}  // namespace RunFlowTests
