/*
 * Checks that asset reads stay inside the assets folder, that an unreadable file costs one logged
 * error, and that a cache keeps the first value stored under a path until a reset. The fixture
 * points the static assets root at a temporary folder, so a test writes its files there and reads
 * them back by relative path. The log is checked beside the results and cleared between cases.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/io/AssetCache.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AssetText.h"

using namespace Engine;

namespace {

// Every test reads from an assets folder of its own.
class AssetTextTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _savedRoot = AssetPaths::Root();
        AssetPaths::SetRoot(folder.Path().string());
    }
    void TearDown() override {
        // The root is static and outlives the fixture, so without this line later tests would read
        // from this test's folder.
        AssetPaths::SetRoot(_savedRoot);
        EngineTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = folder.Path() / relative;
        // An ofstream does not create missing folders, so they are made first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    TestSupport::StorageTempFolder folder;

private:
    std::string _savedRoot;
};

TEST_F(AssetTextTest, OnlyRelativePathsInsideTheAssetsFolderAreRead) {
    Write("templates/A.json", "{}");
    Write("A.json", "{}");
    struct Case {
        std::string path;
        bool allowed;
    };
    // Backslash and drive-letter spellings are refused on each platform, even where they would be
    // plain file name characters.
    const std::vector<Case> cases = {
        {"templates/A.json", true}, {"A.json", true},         {"", false},           {"/etc/hostname", false},
        {"\\etc\\hostname", false}, {"../A.json", false},     {"templates/../../A.json", false},
        {"templates\\..\\A.json", false}, {"C:A.json", false}, {"C:\\A.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        EXPECT_EQ(AssetPaths::IsAssetPath(c.path), c.allowed);
        EXPECT_EQ(AssetText::ReadAsset(c.path, "a template").has_value(), c.allowed);
        const std::string refused = c.path + ": a template path must be a relative path inside the assets folder";
        EXPECT_EQ(log.Count(refused), c.allowed ? 0 : 1);
        EXPECT_EQ(log.Count(LogLevel::Error), c.allowed ? 0 : 1);
    }
}

TEST_F(AssetTextTest, AFileThatCannotBeReadIsOneErrorNamingThePathAsGiven) {
    Write("sections/A.json", "{\"_gridAmount\": 2}");
    // A folder under a file's name is its own case: on some platforms opening it succeeds and only
    // the read fails.
    std::filesystem::create_directories(folder.Path() / "sections/Folder.json");
    EXPECT_EQ(AssetText::ReadAsset("sections/A.json", "a section"), std::optional<std::string>("{\"_gridAmount\": 2}"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const std::string path : {"sections/Missing.json", "sections/Folder.json"}) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_FALSE(AssetText::ReadAsset(path, "a section"));
        EXPECT_EQ(log.Count(path + ": cannot read the file"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // A path on disk is named as given.
    log.Clear();
    const std::string onDisk = (folder.Path() / "Missing.json").string();
    EXPECT_FALSE(AssetText::Read(onDisk));
    EXPECT_EQ(log.Count(onDisk + ": cannot read the file"), 1);
}

AssetCache<std::unique_ptr<int>>& Numbers();
void ForgetNumbers() { Numbers().Clear(); }
AssetCache<std::unique_ptr<int>>& Numbers() {
    // Created on the first call and never deleted, so the cache is still there whenever a reset
    // calls ForgetNumbers.
    static auto* numbers = new AssetCache<std::unique_ptr<int>>(ResetStage::Other, &ForgetNumbers);
    return *numbers;
}

TEST_F(AssetTextTest, ACacheKeepsTheFirstAssetOfAPathUntilTheWorldIsReset) {
    auto* cache = &Numbers();
    const int* first = cache->Keep("a.json", std::make_unique<int>(1)).get();
    // The second Keep hands back the stored entry, so the pointers match and the value stays 1.
    const int* again = cache->Keep("a.json", std::make_unique<int>(2)).get();
    EXPECT_EQ(first, again);
    EXPECT_EQ(*again, 1);
    ASSERT_NE(cache->Find("a.json"), nullptr);
    EXPECT_EQ(cache->Find("b.json"), nullptr);
    // The reset destroys the kept ints, so first and again must not be read after it.
    Application::ResetForTests();
    EXPECT_EQ(cache->Size(), 0u);
    // A cache filled again is emptied by the next reset too.
    cache->Keep("b.json", std::make_unique<int>(3));
    Application::ResetForTests();
    EXPECT_EQ(cache->Find("b.json"), nullptr);
}

}  // namespace
