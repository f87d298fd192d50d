/*
 * Checks the life of the settings assets that gameplay code reads through a static `Instance`.
 * Loading creates an asset and `Initialize` registers it as the current one for its type;
 * `LoadAndInitialize` does both and registers nothing when loading fails. Because readers ask for
 * `Instance` at each use, an asset can be replaced while the game runs. The engine reset drops the
 * registration.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "engine/core/GameObject.h"

using namespace TulverminkRemaster;
using Engine::LogLevel;
using TestSupport::EngineTest;

namespace {

// Reads the multiplier at every Update, as gameplay code does.
class MultiplierReader : public Engine::Component {
public:
    // Asks for the instance again at each frame instead of keeping a pointer; a stored pointer
    // would go on reading the replaced asset.
    void Update() override { seen.push_back(GlobalData::Instance()->ScoreMultiplier()); }
    std::vector<float> seen;
};

// Loads without registering, so a test decides when each asset becomes current. The result is null
// if the text doesn't load.
GlobalData* LoadGlobalData(const std::string& json, const char* source) {
    return Engine::SettingsLoader::LoadText<GlobalData>(json, source).asset;
}

using DataAssetSingletonTest = EngineTest;

// `Instance` throws when nothing is registered, while `TryInstance` returns null, for callers that
// can do without the asset. The second catch takes `std::exception`, which shows that general
// handlers receive the error too.
TEST_F(DataAssetSingletonTest, InstanceBeforeRegistrationThrowsNamingTheType) {
    EXPECT_FALSE(GlobalData::HasInstance());
    EXPECT_EQ(GlobalData::TryInstance(), nullptr);
    try {
        GlobalData::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const General::DataAssetNotInitializedError& e) {
        EXPECT_STREQ(e.what(), "GlobalData is not initialized");
    }
    try {
        GlobalStaticData::Instance();
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "GlobalStaticData is not initialized");
    }
}

// Registration is kept per type: initializing the grid asset leaves `GlobalData` without an
// instance.
TEST_F(DataAssetSingletonTest, EachTypeKeepsItsOwnInstanceUntilTheEngineIsReset) {
    GlobalStaticData* grid = Engine::SettingsLoader::LoadText<GlobalStaticData>("{}", "grid").asset;
    ASSERT_TRUE(grid);
    grid->Initialize();
    EXPECT_EQ(GlobalStaticData::Instance(), grid);
    EXPECT_FALSE(GlobalData::HasInstance());
    Engine::Application::ResetForTests();
    EXPECT_FALSE(GlobalStaticData::HasInstance());
}

TEST_F(DataAssetSingletonTest, AReplacementIsSeenAtTheNextReadAndTheOldAssetStaysValid) {
    GlobalData* first = LoadGlobalData(R"({"_scoreMultiplier": 2})", "first");
    GlobalData* second = LoadGlobalData(R"({"_scoreMultiplier": 3})", "second");
    ASSERT_TRUE(first && second);
    first->Initialize();

    auto* reader = Engine::GameObject::Create("reader")->AddComponent<MultiplierReader>();
    Step(2);
    second->Initialize();
    Step(1);
    first->Initialize();
    Step(1);
    // One entry per frame: two frames with the first asset, one with the second, one with the
    // first again. Each swap shows in the very next frame, and an asset can be registered a second
    // time.
    EXPECT_EQ(reader->seen, (std::vector<float>{2, 2, 3, 2}));
    // Replaced assets are still owned by the registry.
    EXPECT_FLOAT_EQ(second->ScoreMultiplier(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A replacement is taken whole or not at all. Each text sets the multiplier to 9 before its fault
// (a wrong type, an unknown layer, cut-off JSON), so a value of 1 afterwards proves that nothing
// read before the fault reached the live asset.
TEST_F(DataAssetSingletonTest, AFailedDownloadedReplacementLeavesTheRegisteredAssetAlone) {
    ASSERT_TRUE(GlobalData::LoadAndInitialize());
    GlobalData* shipped = GlobalData::Instance();

    const std::vector<std::string> downloads = {
        R"({"_scoreMultiplier": 9, "_maxContinueCount": "many"})",
        R"({"_scoreMultiplier": 9, "_playerLayer": ["NoSuchLayer"]})",
        R"({"_scoreMultiplier": 9,)",
    };
    for (const std::string& text : downloads) {
        SCOPED_TRACE(text);
        log.Clear();
        auto result = GlobalData::LoadAndInitialize(text, "download:GlobalData");
        EXPECT_FALSE(result.asset);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining("download:GlobalData: "), 1);
        // The same pointer as before, so code holding the shipped asset is unaffected by the
        // failed download.
        EXPECT_EQ(GlobalData::Instance(), shipped);
        EXPECT_FLOAT_EQ(GlobalData::Instance()->ScoreMultiplier(), 1);
        EXPECT_EQ(GlobalData::Instance()->MaxContinueCount(), 5);
    }

    // The same call with sound text does replace the asset, so the refusals above come from the
    // faults and not from the download source.
    auto good = GlobalData::LoadAndInitialize(R"({"_scoreMultiplier": 9})", "download:GlobalData");
    ASSERT_TRUE(good.asset);
    EXPECT_EQ(GlobalData::Instance(), good.asset);
    EXPECT_FLOAT_EQ(GlobalData::Instance()->ScoreMultiplier(), 9);
}

}  // namespace
