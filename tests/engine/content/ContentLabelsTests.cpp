/*
 * Checks how content labels are read from a catalogue: a built-in label lists the files of its
 * folder, a remote label lists its packs, and bad entries are logged and dropped. The fixture
 * points the assets root at a temp folder for the length of a test, and the test writes a
 * catalogue and section files there before it asks anything.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/content/ContentLabels.h"
#include "engine/io/AssetPaths.h"

using namespace Engine;

namespace {

// A catalogue of its own in a temp assets folder.
class ContentLabelsTest : public TestSupport::EngineTest {
protected:
    // The old root is saved before it is replaced; TearDown puts it back, or later tests in the
    // process would look for their assets in the temp folder.
    void SetUp() override {
        EngineTest::SetUp();
        _savedRoot = AssetPaths::Root();
        AssetPaths::SetRoot(_temp.Path().string());
        std::filesystem::create_directories(_temp.Path() / "content");
    }
    void TearDown() override {
        AssetPaths::SetRoot(_savedRoot);
        EngineTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = _temp.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read at once.
        std::ofstream(path) << text;
    }

    TestSupport::StorageTempFolder _temp;
    std::string _savedRoot;
};

// 64 hex digits, the length of a SHA-256. The entries share it, so two packs with equal hashes are
// no duplicates; the file name decides.
const std::string kSha(64, 'a');

TEST_F(ContentLabelsTest, BuiltInLabelsListTheirFolderInByteOrderAndBadEntriesAreNamed) {
    // Two good packs come first, then one for each fault: a label that is already built in, a path
    // that leaves the folder, and a file listed before.
    Write("content/Catalogue.json", R"({"entries":{},
      "labels":{"Obs":{"type":"ObstacleSectionData","folder":"sections/obs"},
                "Bad":{"type":"ObstacleSectionData","folder":"../outside"}},
      "remote":[{"file":"P1.pack.json","label":"Remote","bytes":10,"sha256":")" + kSha + R"("},
                {"file":"P2.pack.json","label":"Remote","bytes":5,"sha256":")" + kSha + R"("},
                {"file":"Obs.pack.json","label":"Obs","bytes":5,"sha256":")" + kSha + R"("},
                {"file":"../up.pack","label":"Other","bytes":5,"sha256":")" + kSha + R"("},
                {"file":"P1.pack.json","label":"Again","bytes":5,"sha256":")" + kSha + R"("}]})");
    // Written out of order on purpose. By bytes, A10 comes before A2 because '1' is below '2', and
    // capitals come before the small b; notes.txt is left out of the list.
    for (const char* name : {"b.json", "A10.json", "A2.json", "notes.txt"}) Write(std::string("sections/obs/") + name, "{}");

    std::vector<std::string> paths;
    std::string error;
    ASSERT_TRUE(ContentLabels::BuiltInAssetPaths("Obs", "ObstacleSectionData", paths, error)) << error;
    EXPECT_EQ(paths, (std::vector<std::string>{"sections/obs/A10.json", "sections/obs/A2.json", "sections/obs/b.json"}));

    // Asking for a known label with the wrong type is answered like an unknown label.
    EXPECT_FALSE(ContentLabels::BuiltInAssetPaths("Obs", "EnvironmentSectionData", paths, error));
    EXPECT_EQ(error, "Unknown content label: Obs");
    EXPECT_FALSE(ContentLabels::BuiltInAssetPaths("Nope", "ObstacleSectionData", paths, error));
    EXPECT_EQ(error, "Unknown content label: Nope");

    // Packs keep catalogue order; a bad, duplicated or built-in-clashing pack is named and left out.
    const auto remote = ContentLabels::RemotePacks("Remote");
    ASSERT_EQ(remote.size(), 2u);
    EXPECT_EQ(remote[0]->file, "P1.pack.json");
    EXPECT_EQ(remote[1]->bytes, 5);
    EXPECT_TRUE(ContentLabels::RemotePacks("Obs").empty());
    // These labels appear in refused entries alone, so they must not exist at all.
    EXPECT_FALSE(ContentLabels::IsKnown("Other"));
    EXPECT_FALSE(ContentLabels::IsKnown("Again"));
    EXPECT_FALSE(ContentLabels::IsKnown("Bad"));
    EXPECT_TRUE(log.Contains("member labels.Bad"));
    EXPECT_TRUE(log.Contains("member remote[2].label Obs is also a built-in label"));
    EXPECT_TRUE(log.Contains("member remote[3]"));
    EXPECT_TRUE(log.Contains("member remote[4].file P1.pack.json is listed twice"));
}

}  // namespace
