/*
 * Runs the map downloads against scripted network streams and checks the records, the cache
 * folder, the log and the loaded map lists. SetUp installs the transport and an empty cache
 * location but starts nothing, so a test first scripts its streams or fills the cache and then
 * calls MakeManager, which sets the downloads going. Stepping frames moves the transfers and
 * checks on until both remote maps are settled. The number of requests on the transport is the
 * main evidence of whether a pack came from the network or from the cache.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Scenes/GameScene.h"
#include "Services/Map/MapContent.h"
#include "Services/Map/MapManager.h"
#include "Services/Map/MapSettings.h"
#include "StorageTempFolder.h"
#include "engine/content/ContentLabels.h"
#include "engine/content/ContentPacks.h"
#include "engine/content/PackCache.h"
#include "engine/core/GameObject.h"
#include "engine/io/AssetPaths.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using Engine::ContentPacks;
using Engine::ScriptedTransport;
using TestSupport::ReadWholeFile;

constexpr const char* kBase = "https://packs.test/maps/";
const char* const kPacks[] = {"Map_Viking_Obstacles.pack.json", "Map_Viking_Environment.pack.json",
                              "Map_Castle_Obstacles.pack.json", "Map_Castle_Environment.pack.json"};

// The shipped packs served by the scripted transport into a temp cache, with cache checks run
// inline in the content pump, so every step is frame-exact.
class MapPackTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Scenes::LoadGameSceneSettings());
        auto t = std::make_unique<ScriptedTransport>();
        // The raw pointer is taken before the move, since ownership passes to HttpClient and the
        // local pointer is null afterwards. It stays usable only as long as the client keeps this
        // transport.
        transport = t.get();
        Engine::HttpClient::SetTransport(std::move(t));
        ContentPacks::SetWorkerInline(true);
        cache = _temp.Path() / "content-cache";
        ASSERT_TRUE(ContentPacks::Configure({kBase, cache}));
        MapContent::RegisterParsers();
    }

    static std::string Shipped(const std::string& file) {
        return ReadWholeFile(std::filesystem::path(Engine::AssetPaths::Root()) / ".." / "packs" / "out" / file);
    }
    // Looks up the catalogue hash by label, which is the file name cut at its ending:
    // Map_Viking_Obstacles.pack.json gives Map_Viking_Obstacles. A file without an entry gives an
    // empty string.
    static std::string Sha(const std::string& file) {
        for (const auto* p : Engine::ContentLabels::RemotePacks(file.substr(0, file.find(".pack.json"))))
            if (p->file == file) return p->sha256;
        return {};
    }
    // The body arrives in steps of 700 bytes, so a larger pack needs more than one step; `end`
    // chooses how the stream finishes.
    void Serve(const std::string& file, ScriptedTransport::StreamEnd end = ScriptedTransport::StreamEnd::Success) {
        transport->AddStream(kBase + file, Shipped(file), 700, end);
    }
    void ServeAll() {
        for (const char* f : kPacks) Serve(f);
    }
    // With the error-code overloads a cache folder that does not exist yet gives an empty list
    // instead of an exception. The names are sorted because directory iteration has no fixed
    // order.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(cache, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Cached files are named by content hash, not by pack name. Sorting them the same way as
    // CacheFiles lets the two lists be compared directly.
    std::vector<std::string> AllCached() const {
        std::vector<std::string> names;
        for (const char* f : kPacks) names.push_back(Sha(f) + ".pack");
        std::sort(names.begin(), names.end());
        return names;
    }
    // Initialize already starts the downloads, so streams and prepared cache files have to be in
    // place before this call. The component belongs to its game object; callers must not delete
    // it.
    MapManager* MakeManager() {
        auto* manager = Engine::GameObject::Create("MapManager")->AddComponent<MapManager>();
        manager->Initialize();
        return manager;
    }
    // A map without a record counts as not settled, and a failed download counts as settled, so
    // waiting also ends for the failure cases.
    static bool Settled(const MapManager& maps, NonConsumableItemID id) {
        const DownloadingMapContent* d = maps.Downloading(id);
        return d && (d->Downloaded() || d->DownloadFailed());
    }
    // Gives up silently after 300 steps, so callers have to check the outcome themselves.
    static void StepUntilSettled(const MapManager& maps) {
        for (int i = 0; i < 300 && !(Settled(maps, NonConsumableItemID::Map_Viking) &&
                                     Settled(maps, NonConsumableItemID::Map_Castle));
             ++i)
            Step();
    }

    TestSupport::StorageTempFolder _temp;
    std::filesystem::path cache;
    ScriptedTransport* transport = nullptr;
};

TEST_F(MapPackTest, AFirstStartDownloadsBothMapsAndANewProcessOnThatCacheMakesNoTransfer) {
    ServeAll();
    MapManager* maps = MakeManager();
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Default)->Downloaded());
    // No frame has been stepped yet: the built-in map is ready at once, while a remote one needs
    // the content pump.
    EXPECT_FALSE(maps->Downloading(NonConsumableItemID::Map_Viking)->Downloaded());
    StepUntilSettled(*maps);
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Viking)->Downloaded());
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Castle)->Downloaded());
    EXPECT_FLOAT_EQ(maps->Downloading(NonConsumableItemID::Map_Castle)->GetProgress(), 1.0f);
    // Two remote maps with an obstacle and an environment pack each make four requests.
    EXPECT_EQ(transport->Requests().size(), 4u);
    EXPECT_EQ(CacheFiles(), AllCached());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);

    // A new process on the same cache: every file is checked again and none fetched.
    ContentPacks::ForgetVerifiedForTests();
    maps->TryDownloadMaps();
    StepUntilSettled(*maps);
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Viking)->Downloaded());
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Castle)->Downloaded());
    EXPECT_EQ(transport->Requests().size(), 4u);

    // The downloaded map loads its two lists from its packs.
    maps->LoadMap(NonConsumableItemID::Map_Viking);
    // Loading a remote map takes at least one step even when its packs are cached, so readiness
    // has to be polled.
    EXPECT_FALSE(maps->MapReady());
    for (int i = 0; i < 10 && !maps->MapReady(); ++i) Step();
    ASSERT_TRUE(maps->MapReady());
    EXPECT_EQ(maps->ObstacleSectionDatas().size(), 8u);
    EXPECT_EQ(maps->EnvironmentSectionDatas().size(), 3u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(MapPackTest, AFlippedByteInACachedPackMakesItFetchedAgain) {
    ServeAll();
    MapManager* maps = MakeManager();
    StepUntilSettled(*maps);
    ASSERT_EQ(transport->Requests().size(), 4u);
    const auto path = cache / (Sha(kPacks[0]) + ".pack");
    std::string text = ReadWholeFile(path);
    // Flipping one bit keeps the file's length unchanged, so a size comparison would not notice
    // it; only the content hash differs.
    text[text.size() / 2] ^= 0x01;
    TestSupport::WriteWholeFile(path, text);

    ContentPacks::ForgetVerifiedForTests();
    Serve(kPacks[0]);
    maps->TryDownloadMaps();
    StepUntilSettled(*maps);
    // Exactly one request more than before: the three untouched packs pass their check and stay
    // cached.
    ASSERT_EQ(transport->Requests().size(), 5u);
    EXPECT_EQ(transport->Requests().back().url, std::string(kBase) + kPacks[0]);
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Viking)->Downloaded());
    EXPECT_EQ(ReadWholeFile(path), Shipped(kPacks[0]));
}

// One way for a transfer to go wrong, with the log text it must produce.
struct FailedTransfer {
    const char* name;
    ScriptedTransport::StreamEnd end;
    const char* error;
};

class MapPackFailedTransfer : public MapPackTest, public ::testing::WithParamInterface<FailedTransfer> {};

TEST_P(MapPackFailedTransfer, LeavesTheMapFailedNoFileAndTheBuiltInMapPlayable) {
    // Only the Viking obstacle pack gets the failing end; the other three succeed, which shows
    // that the failure reaches neither the map's other part nor the other map.
    Serve(kPacks[0], GetParam().end);
    for (std::size_t i = 1; i < 4; ++i) Serve(kPacks[i]);
    MapManager* maps = MakeManager();
    StepUntilSettled(*maps);
    const DownloadingMapContent* viking = maps->Downloading(NonConsumableItemID::Map_Viking);
    EXPECT_TRUE(viking->DownloadFailed());
    EXPECT_TRUE(viking->EnvironmentDownloaded) << "an error fails only its own part";
    EXPECT_EQ(log.Count(GetParam().error), 1);
    EXPECT_TRUE(maps->Downloading(NonConsumableItemID::Map_Castle)->Downloaded());
    // rfind with position 0 is a starts-with test. It also catches a leftover whose name has
    // something other than the usual ending after the hash.
    for (const std::string& name : CacheFiles()) EXPECT_NE(name.rfind(Sha(kPacks[0]), 0), 0u) << name;
    EXPECT_EQ(CacheFiles().size(), 3u);

    // The failed map is asked for first, so the built-in map is shown to load even after a refused
    // one.
    maps->LoadMap(NonConsumableItemID::Map_Viking);
    EXPECT_EQ(log.Count("Map failed to download: Map_Viking"), 1);
    maps->LoadMap(NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps->MapReady());
    EXPECT_FALSE(maps->ObstacleSectionDatas().empty());
}

// The last argument turns each case's name into the test name's suffix. GoogleTest accepts only
// letters, digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Ends, MapPackFailedTransfer,
    ::testing::Values(
        FailedTransfer{"NotFound", ScriptedTransport::StreamEnd::NotFound, "Download failed: Map_Viking_Obstacles.pack.json: HTTP 404"},
        FailedTransfer{"ShortBody", ScriptedTransport::StreamEnd::ShortBody, "Download failed: Map_Viking_Obstacles.pack.json: Cut"},
        FailedTransfer{"HashMismatch", ScriptedTransport::StreamEnd::WrongBytes, "Hash mismatch: Map_Viking_Obstacles.pack.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPackTest, OnlyTheObstaclePartDownloadingAtFortyPercentGivesSeventy) {
    // The environment pack is cached; the obstacle pack arrives in 40 % steps.
    std::filesystem::create_directories(cache);
    // Stored under its hash name before the manager exists, so this pack is taken from the cache;
    // no stream is scripted for it.
    TestSupport::WriteWholeFile(cache / (Sha(kPacks[1]) + ".pack"), Shipped(kPacks[1]));
    const std::string obstacles = Shipped(kPacks[0]);
    // Integer division must leave no remainder: 1000 bytes would give a step of 400, while 1001
    // bytes would leave 2 and stop the test here.
    ASSERT_EQ(obstacles.size() * 2 % 5, 0u) << "the step below is exactly 40 %";
    transport->AddStream(std::string(kBase) + kPacks[0], obstacles, obstacles.size() * 2 / 5);
    for (std::size_t i = 2; i < 4; ++i) Serve(kPacks[i]);
    MapManager* maps = MakeManager();
    const DownloadingMapContent* viking = maps->Downloading(NonConsumableItemID::Map_Viking);
    // Stops at the first progress above zero, which is after a single step of the stream and
    // before the second could raise it to 80 %.
    for (int i = 0; i < 20 && !(viking->ObstacleDownloading && viking->ObstaclePercent > 0.0f); ++i) Step();
    ASSERT_TRUE(viking->ObstacleDownloading);
    EXPECT_TRUE(viking->EnvironmentDownloaded);
    EXPECT_FALSE(viking->EnvironmentDownloading);
    EXPECT_FLOAT_EQ(viking->ObstaclePercent, 0.4f);
    // The map's progress is the mean of its two parts: the cached environment counts as 1.0 and
    // the obstacles as 0.4, giving 1.4 / 2 = 0.7.
    EXPECT_FLOAT_EQ(viking->GetProgress(), 0.7f);
    StepUntilSettled(*maps);
    EXPECT_TRUE(viking->Downloaded());
    EXPECT_FLOAT_EQ(viking->GetProgress(), 1.0f);
}

TEST_F(MapPackTest, ARetryWhileTheDownloadsRunJoinsThemAndBothRecordsEndDownloaded) {
    ServeAll();
    MapManager* maps = MakeManager();
    Step(2);
    // Copied before the retry, so the records of the first start can still be checked next to the
    // current ones.
    const MapManager::DownloadList first = maps->DownloadingMapContents();
    maps->TryDownloadMaps();
    StepUntilSettled(*maps);
    // StepUntilSettled watches only the current records; the extra steps leave time for the
    // earlier ones and for any late second request to appear.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(transport->Requests().size(), 4u);
    for (const auto& [id, state] : first) EXPECT_TRUE(state->Downloaded()) << static_cast<int>(id);
    for (const auto& [id, state] : maps->DownloadingMapContents()) EXPECT_TRUE(state->Downloaded()) << static_cast<int>(id);
    for (const char* f : kPacks) EXPECT_EQ(ReadWholeFile(cache / (Sha(f) + ".pack")), Shipped(f));
}

TEST_F(MapPackTest, AnotherMapLoadedBeforeTheRemoteListsArriveStaysCurrentAndReady) {
    ServeAll();
    MapManager* maps = MakeManager();
    StepUntilSettled(*maps);
    maps->LoadMap(NonConsumableItemID::Map_Viking);
    // No step lies between the two loads, so the remote lists are still outstanding when the
    // built-in map takes over.
    maps->LoadMap(NonConsumableItemID::Map_Default);
    Step(5);
    EXPECT_EQ(maps->CurrentMapID(), NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps->MapReady());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "a released load is not an error";
}

TEST_F(MapPackTest, TheAuthoredMapSettingsListTheBuiltInMapAndBothRemoteMapsOnce) {
    const auto maps = MapSettings::Instance()->MapAndLabelDictionary();
    // Must hold before the entries are indexed. The order is checked as well: the built-in map
    // comes first.
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].first, NonConsumableItemID::Map_Default);
    EXPECT_TRUE(maps[0].second.IsLocal);
    EXPECT_EQ(maps[1].first, NonConsumableItemID::Map_Viking);
    EXPECT_EQ(maps[2].first, NonConsumableItemID::Map_Castle);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(maps[i].second.IsLocal);
        EXPECT_TRUE(MapContent::IsRemote(maps[i].second.ObstaclesLabel)) << maps[i].second.ObstaclesLabel;
        EXPECT_TRUE(MapContent::IsRemote(maps[i].second.EnvironmentLabel)) << maps[i].second.EnvironmentLabel;
    }
}

TEST_F(MapPackTest, TheShippedPacksMatchTheirCatalogueEntriesAndLoadEverySection) {
    for (const char* f : kPacks) {
        const std::string label = std::string(f).substr(0, std::string(f).find(".pack.json"));
        const auto packs = Engine::ContentLabels::RemotePacks(label);
        ASSERT_EQ(packs.size(), 1u) << label;
        const std::string text = Shipped(f);
        EXPECT_EQ(static_cast<std::int64_t>(text.size()), packs[0]->bytes) << f;
        EXPECT_EQ(Engine::Sha256::Hex(text), packs[0]->sha256) << f;
    }
    ServeAll();
    // Loaded by label without a MapManager, so the content layer has to fetch the packs itself;
    // nothing was cached beforehand.
    auto obstacles = ContentPacks::LoadAssetsAsync<InGameLevelGeneration::ObstacleSectionData>("Map_Castle_Obstacles");
    auto environment =
        ContentPacks::LoadAssetsAsync<InGameLevelGeneration::EnvironmentSectionData>("Map_Castle_Environment");
    for (int i = 0; i < 50 && !(obstacles->IsDone() && environment->IsDone()); ++i) Step();
    // Both loads are checked for success before their assets are read, so a failure reports its
    // own error text instead of a wrong count.
    ASSERT_EQ(obstacles->Status(), Engine::ContentStatus::Succeeded) << obstacles->Error();
    ASSERT_EQ(environment->Status(), Engine::ContentStatus::Succeeded) << environment->Error();
    EXPECT_GE(obstacles->RawAssets().size(), 8u);
    EXPECT_GE(environment->RawAssets().size(), 3u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace RunFlowTests
