/*
 * Runs content operations against a scripted network, stepping frames by hand and comparing
 * status, error text, progress, cache files and recorded requests. The fixture builds the packs as
 * strings and derives the catalogue's sizes and hashes from them, so a test damages a pack by
 * serving or storing something other than that string. An operation is started, handlers are
 * attached, and Step then moves it on; nothing completes inside the starting call. Packs are found
 * in the cache by content hash, which is why tests can plant, damage and look up copies without
 * asking the engine. Parsed assets go through a parser that keeps them in the fixture, so results
 * can be read back as Built objects.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/content/ContentLabels.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentPacks.h"
#include "engine/content/PackCache.h"
#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"

using namespace Engine;
using TestSupport::ReadWholeFile;
using TestSupport::WriteWholeFile;

namespace {

// The trailing slash matters: tests append a file name straight to this, giving addresses such as
// the base followed by A.pack.json, and they must equal the ones the engine requests.
constexpr const char* kBase = "https://packs.test/m/";

// Builds a pack's exact bytes. The ordered JSON type keeps members in insertion order, so equal
// input gives equal text, and the size and hash put in the catalogue stay true for it. Assets keep
// the order given here, which lets a test hand them over unsorted.
std::string PackText(const std::string& label, const std::vector<std::pair<std::string, std::string>>& assets) {
    nlohmann::ordered_json root;
    root["format"] = 1;
    root["label"] = label;
    root["assets"] = nlohmann::ordered_json::array();
    for (const auto& [key, type] : assets)
        root["assets"].push_back({{"key", key}, {"type", type}, {"data", {{"name", key}}}});
    return root.dump();
}

// The assets a load built: each is the path the parser was given and the data's name member.
struct Built {
    std::string path;
    std::string name;
};

// A catalogue of its own (two remote labels, one built-in folder) in a temp assets folder, a
// temp cache, the scripted transport and the inline worker, so every step is frame-exact.
class ContentPacksTest : public TestSupport::EngineTest {
protected:
    // The order counts: the assets root is moved first, then the files are written below it, then
    // the parser, transport and worker mode are set, and Configure comes last so it finds them in
    // place.
    void SetUp() override {
        EngineTest::SetUp();
        // The root is process-wide, so the old one is kept for TearDown; otherwise later tests
        // would read from a deleted temp folder.
        _savedRoot = AssetPaths::Root();
        AssetPaths::SetRoot(_assets.Path().string());
        // K2 stands before K1 and K0 has another type, so a load of Thing has to both sort and
        // filter: the right answer is K1, K2.
        packA = PackText("Remote_A", {{"K2", "Thing"}, {"K1", "Thing"}, {"K0", "Other"}});
        packB = PackText("Remote_B", {{"B1", "Thing"}});
        nlohmann::ordered_json catalogue;
        catalogue["entries"] = nlohmann::ordered_json::object();
        catalogue["labels"] = {{"Local_Things", {{"type", "Thing"}, {"folder", "things"}}}};
        // Both elements are JSON objects, so the braces build an array; its order, A then B, is
        // the catalogue order.
        catalogue["remote"] = {Entry("A.pack.json", "Remote_A", packA), Entry("B.pack.json", "Remote_B", packB)};
        std::filesystem::create_directories(_assets.Path() / "content");
        std::filesystem::create_directories(_assets.Path() / "things");
        WriteWholeFile(_assets.Path() / "content/Catalogue.json", catalogue.dump());
        // b is written before a, so a result in name order cannot simply be the order of creation.
        WriteWholeFile(_assets.Path() / "things/b.json", R"({"name":"b"})");
        WriteWholeFile(_assets.Path() / "things/a.json", R"({"name":"a"})");

        // One parser serves both sources. A pack asset arrives with its data as text and a path
        // such as A.pack.json#K1; a built-in asset arrives with a null text and a path below the
        // assets root, so the parser reads the file itself. It captures the fixture, so it may run
        // only while the fixture lives.
        ContentPacks::RegisterParser("Thing", [this](const std::string& path, const std::string* text) -> const void* {
            std::string name;
            if (text) {
                name = nlohmann::json::parse(*text).value("name", "");
            } else {
                name = nlohmann::json::parse(ReadWholeFile(_assets.Path() / path)).value("name", "");
            }
            // The object sits behind a unique_ptr, so the address handed to the engine stays valid
            // when the vector grows and moves its elements.
            built.push_back(std::make_unique<Built>(Built{path, name}));
            return built.back().get();
        });
        auto t = std::make_unique<ScriptedTransport>();
        // The raw pointer is taken before the move, since ownership passes to HttpClient and the
        // local unique_ptr is null afterwards.
        transport = t.get();
        HttpClient::SetTransport(std::move(t));
        ContentPacks::SetWorkerInline(true);
        cache = _cache.Path() / "content-cache";
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // refused configuration.
        ASSERT_TRUE(ContentPacks::Configure({kBase, cache}));
    }
    void TearDown() override {
        // The base class shuts down while the temp root is still set; the saved root returns only
        // after that.
        EngineTest::TearDown();
        AssetPaths::SetRoot(_savedRoot);
    }

    // Size and hash come from the text itself, so a body differing by one byte no longer fits its
    // entry.
    static nlohmann::ordered_json Entry(const std::string& file, const std::string& label, const std::string& text) {
        return {{"file", file}, {"label", label}, {"bytes", text.size()}, {"sha256", Sha256::Hex(text)}};
    }
    // A cached pack is named after the hash of its content, not after its label or file name.
    std::filesystem::path CachedPath(const std::string& text) const { return cache / (Sha256::Hex(text) + ".pack"); }
    // A missing cache folder sets the error code and leaves the loop unentered, so it reads as an
    // empty list. Directory order is unspecified, so compare the result directly only when at most
    // one file is expected.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(cache, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }
    // Steps until the operation is done, at most `frames` frames.
    static void StepUntilDone(const ContentHandle& op, int frames = 200) {
        // Reaching the limit is not a failure in itself: the loop just ends, and the caller's
        // check of the status has to catch an operation that hangs.
        for (int i = 0; i < frames && !op->IsDone(); ++i) Step();
    }
    // Stores a text under its own hash, so the copy is intact by construction. To plant a damaged
    // one, write the changed text to the CachedPath of the original.
    void PutInCache(const std::string& text) {
        std::error_code ec;
        std::filesystem::create_directories(cache, ec);
        WriteWholeFile(CachedPath(text), text);
    }

    TestSupport::StorageTempFolder _assets;
    TestSupport::StorageTempFolder _cache;
    std::string _savedRoot;
    // A subfolder that the fixture itself does not create, so a test can check how the engine
    // makes it, including its mode.
    std::filesystem::path cache;
    std::string packA, packB;
    // Owns what the parser made; the asset pointers that operations hand out point in here.
    std::vector<std::unique_ptr<Built>> built;
    // Not owned: it points at the transport given to HttpClient in SetUp.
    ScriptedTransport* transport = nullptr;
};

TEST(Sha256, MatchesTheStandardVectors) {
    EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Input fed in pieces must give the same digest as one call, since a pack's bytes can arrive
    // in parts.
    Sha256 pieces;
    pieces.Update("a", 1);
    pieces.Update("bc", 2);
    EXPECT_EQ(pieces.FinishHex(), Sha256::Hex("abc"));
}

TEST_F(ContentPacksTest, DownloadWritesTheVerifiedPackWithMonotoneProgress) {
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 16);
    Step();
    auto op = ContentPacks::DownloadDependenciesAsync("Remote_A");
    // One progress value per frame, read after the step, so the last one belongs to the frame in
    // which the operation finished.
    std::vector<float> seen;
    int handlerRuns = 0;
    op->AddCompleted([&](const ContentOperation&) { ++handlerRuns; });
    EXPECT_FALSE(op->IsDone());  // never inside the starting call
    for (int i = 0; i < 200 && !op->IsDone(); ++i) {
        Step();
        seen.push_back(op->PercentComplete());
    }
    ASSERT_EQ(op->Status(), ContentStatus::Succeeded) << op->Error();
    EXPECT_EQ(handlerRuns, 1);
    ASSERT_GE(seen.size(), 3u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // The last value is left out on purpose: 1.0 may show only once the operation is done, because
    // callers may take it to mean that the pack is usable.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_LT(seen[i], 1.0f);
    // The middle value has to be above zero, which rules out progress that stays at 0 and then
    // jumps to 1.
    EXPECT_GT(seen[seen.size() / 2], 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(ReadWholeFile(CachedPath(packA)), packA);
    // Exactly one file, under its final name, so no partial file is left beside it.
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{Sha256::Hex(packA) + ".pack"});
    // Owner-only access: no other user can list the cache or write to it.
    EXPECT_EQ(TestSupport::FileMode(cache), 0700);
    ASSERT_EQ(transport->Requests().size(), 1u);
    // The body limit is the catalogued size, so a reply cannot run past what the entry promises.
    EXPECT_EQ(transport->Requests()[0].options.maxBodyBytes, static_cast<std::int64_t>(packA.size()));
    EXPECT_TRUE(transport->Requests()[0].options.failOnError);
    EXPECT_TRUE(transport->Requests()[0].options.stallLimitInsteadOfTimeout);
    // File addresses stay off for an https base, although Configure also accepts file bases.
    EXPECT_FALSE(transport->Requests()[0].options.allowFileScheme);

    // Cached now: the size query answers 0 and a second download fetches nothing.
    auto size = ContentPacks::GetDownloadSizeAsync("Remote_A");
    auto again = ContentPacks::DownloadDependenciesAsync("Remote_A");
    StepUntilDone(again);
    StepUntilDone(size);
    EXPECT_EQ(size->DownloadSize(), 0);
    EXPECT_EQ(again->Status(), ContentStatus::Succeeded);
    EXPECT_EQ(again->PercentComplete(), 1.0f);
    // Still the one request from the first download.
    EXPECT_EQ(transport->Requests().size(), 1u);
}

// One way for a transfer to end badly, with the exact error text it must give. The name also
// becomes the suffix of the test's name.
struct BadTransfer {
    const char* name;
    ScriptedTransport::StreamEnd end;
    const char* error;
};

class ContentPacksBadTransfer : public ContentPacksTest, public ::testing::WithParamInterface<BadTransfer> {};

TEST_P(ContentPacksBadTransfer, FailsWithItsTextAndLeavesNoFile) {
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 16, GetParam().end);
    auto op = ContentPacks::DownloadDependenciesAsync("Remote_A");
    StepUntilDone(op);
    ASSERT_EQ(op->Status(), ContentStatus::Failed);
    EXPECT_EQ(op->Error(), GetParam().error);
    // A failed operation must not look complete to code that watches progress alone.
    EXPECT_LT(op->PercentComplete(), 1.0f);
    EXPECT_THROW(op->ThrowIfFailed(), ContentLoadError);
    EXPECT_TRUE(CacheFiles().empty());
    // Not cached, so the next size query asks for it again.
    auto size = ContentPacks::GetDownloadSizeAsync("Remote_A");
    StepUntilDone(size);
    EXPECT_EQ(size->DownloadSize(), static_cast<std::int64_t>(packA.size()));
}

// The name function puts the case name into the test name, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, ContentPacksBadTransfer,
    ::testing::Values(BadTransfer{"NotFound", ScriptedTransport::StreamEnd::NotFound, "Download failed: A.pack.json: HTTP 404"},
                      BadTransfer{"ShortBody", ScriptedTransport::StreamEnd::ShortBody, "Download failed: A.pack.json: Cut"},
                      BadTransfer{"WrongBytes", ScriptedTransport::StreamEnd::WrongBytes, "Hash mismatch: A.pack.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentPacksTest, AWriteErrorFailsTheDownloadAndLeavesNoFile) {
    // The cache's parent is a file, so the folder cannot be made.
    WriteWholeFile(_cache.Path() / "blocked", "x");
    // Configure still succeeds: it judges the address, and the folder is first needed by the
    // download, so that is where the error appears.
    ASSERT_TRUE(ContentPacks::Configure({kBase, _cache.Path() / "blocked" / "cache"}));
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 16);
    auto op = ContentPacks::DownloadDependenciesAsync("Remote_A");
    StepUntilDone(op);
    ASSERT_EQ(op->Status(), ContentStatus::Failed);
    // rfind with position 0 tests for a prefix; the rest of the message is left open because it
    // may carry system wording.
    EXPECT_EQ(op->Error().rfind("Download failed: A.pack.json: cannot create the content cache", 0), 0u) << op->Error();
    EXPECT_EQ(transport->OpenCount(), 0u);
    EXPECT_EQ(ReadWholeFile(_cache.Path() / "blocked"), "x");
}

// A copy to plant in the cache before the query. counted says whether it must pass as the cached
// pack.
struct CachedCopy {
    const char* name;
    int flipAt;     // -1: intact
    int truncate;   // bytes cut from the end
    bool counted;
};

class ContentPacksCachedCopy : public ContentPacksTest, public ::testing::WithParamInterface<CachedCopy> {};

TEST_P(ContentPacksCachedCopy, CountsOnlyWhenSizeAndHashMatch) {
    std::string text = packA;
    // Flipping one bit keeps the length, so only the hash can reveal this case; cutting bytes in
    // the next line changes the size as well.
    if (GetParam().flipAt >= 0) text[static_cast<std::size_t>(GetParam().flipAt)] ^= 0x20;
    text.resize(text.size() - static_cast<std::size_t>(GetParam().truncate));
    // This call is here for the folder it creates: a changed text lands under its own hash, so the
    // write below is what puts it under the pack's real name.
    PutInCache(text);
    const auto path = CachedPath(packA);
    WriteWholeFile(path, text);
    auto size = ContentPacks::GetDownloadSizeAsync("Remote_A");
    StepUntilDone(size);
    ASSERT_EQ(size->Status(), ContentStatus::Succeeded);
    EXPECT_EQ(size->DownloadSize(), GetParam().counted ? 0 : static_cast<std::int64_t>(packA.size()));
    // A copy that does not match is deleted by the query itself, which clears the way for a fresh
    // download.
    EXPECT_EQ(std::filesystem::exists(path), GetParam().counted);
    if (GetParam().counted) return;
    // Fetched again, whole.
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 1000);
    auto op = ContentPacks::DownloadDependenciesAsync("Remote_A");
    StepUntilDone(op);
    EXPECT_EQ(op->Status(), ContentStatus::Succeeded) << op->Error();
    EXPECT_EQ(ReadWholeFile(path), packA);
}

INSTANTIATE_TEST_SUITE_P(Copies, ContentPacksCachedCopy,
                         ::testing::Values(CachedCopy{"Intact", -1, 0, true}, CachedCopy{"FlippedByte", 7, 0, false},
                                           CachedCopy{"Short", -1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentPacksTest, AFileIsCheckedOncePerProcessAndAgainBeforeEachLoad) {
    PutInCache(packA);
    auto size = ContentPacks::GetDownloadSizeAsync("Remote_A");
    StepUntilDone(size);
    EXPECT_EQ(size->DownloadSize(), 0);
    // Damaged after its check: the size query trusts the check, the load does not.
    std::string flipped = packA;
    // The length stays the same, so a size check alone would miss the damage.
    flipped[3] ^= 1;
    WriteWholeFile(CachedPath(packA), flipped);
    auto size2 = ContentPacks::GetDownloadSizeAsync("Remote_A");
    StepUntilDone(size2);
    // Hashing is skipped for a file that already passed, so the query still answers 0; the load
    // below hashes the bytes it is about to parse.
    EXPECT_EQ(size2->DownloadSize(), 0);
    auto load = ContentPacks::LoadAssetsAsync("Remote_A", "Thing");
    StepUntilDone(load);
    ASSERT_EQ(load->Status(), ContentStatus::Failed);
    EXPECT_EQ(load->Error(), "Hash mismatch: A.pack.json");
    EXPECT_FALSE(std::filesystem::exists(CachedPath(packA)));
    // A new process on a damaged cache finds it at the size query.
    WriteWholeFile(CachedPath(packA), flipped);
    // Drops the record of checked files as a restart would. The damaged copy had to be written
    // again first, because the failed load removed it.
    ContentPacks::ForgetVerifiedForTests();
    auto size3 = ContentPacks::GetDownloadSizeAsync("Remote_A");
    StepUntilDone(size3);
    EXPECT_EQ(size3->DownloadSize(), static_cast<std::int64_t>(packA.size()));
    // The failed load made no request either: a bad cached copy ends the load with an error rather
    // than a new download.
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(ContentPacksTest, ALaterRequestJoinsTheTransferInFlight) {
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 8);
    auto first = ContentPacks::DownloadDependenciesAsync("Remote_A");
    // Some frames pass first, so the next two operations meet a transfer that is already running
    // instead of starting together with it.
    Step(3);
    auto second = ContentPacks::DownloadDependenciesAsync("Remote_A");
    auto load = ContentPacks::LoadAssetsAsync("Remote_A", "Thing");
    StepUntilDone(load);
    StepUntilDone(first);
    StepUntilDone(second);
    EXPECT_EQ(transport->Requests().size(), 1u);
    // Three operations, one transfer: the load joins it just as the second download does.
    EXPECT_EQ(ContentPacks::TransfersStarted(), 1u);
    EXPECT_EQ(first->Status(), ContentStatus::Succeeded);
    EXPECT_EQ(second->Status(), ContentStatus::Succeeded);
    EXPECT_EQ(load->Status(), ContentStatus::Succeeded) << load->Error();
    EXPECT_EQ(ReadWholeFile(CachedPath(packA)), packA);
}

TEST_F(ContentPacksTest, ReleaseStopsAnUnsharedTransferAndFailsAtTheNextPump) {
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 8);
    auto op = ContentPacks::DownloadDependenciesAsync("Remote_A");
    int runs = 0;
    op->AddCompleted([&](const ContentOperation&) { ++runs; });
    Step(4);
    ASSERT_FALSE(op->IsDone());
    ASSERT_EQ(transport->OpenCount(), 1u);
    const float before = op->PercentComplete();
    EXPECT_GT(before, 0.0f);
    // The stream closes within the call, but the status changes only at the next step, so handlers
    // never run inside Release. The second call must change nothing.
    ContentPacks::Release(op);
    ContentPacks::Release(op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(transport->OpenCount(), 0u);
    Step();
    EXPECT_EQ(op->Status(), ContentStatus::Failed);
    // Progress stays where it stopped, neither reset to 0 nor pushed to 1.
    EXPECT_EQ(op->PercentComplete(), before);
    Step(3);
    // Releasing a finished operation has no effect, so the handler count below stays at 1.
    ContentPacks::Release(op);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(ContentPacksTest, ReleaseOfOneSharerKeepsTheTransferForTheOther) {
    transport->AddStream(std::string(kBase) + "A.pack.json", packA, 8);
    auto a = ContentPacks::DownloadDependenciesAsync("Remote_A");
    auto b = ContentPacks::DownloadDependenciesAsync("Remote_A");
    Step(3);
    // The transfer ends only with its last user. Here a fails while b still needs the bytes, so
    // the stream has to stay open.
    ContentPacks::Release(a);
    StepUntilDone(b);
    EXPECT_EQ(a->Status(), ContentStatus::Failed);
    EXPECT_EQ(b->Status(), ContentStatus::Succeeded);
    EXPECT_EQ(ReadWholeFile(CachedPath(packA)), packA);
}

TEST_F(ContentPacksTest, LoadsAssetsOfItsTypeInKeyOrderOverPacksInCatalogueOrder) {
    PutInCache(packA);
    auto load = ContentPacks::LoadAssetsAsync("Remote_A", "Thing");
    StepUntilDone(load);
    ASSERT_EQ(load->Status(), ContentStatus::Succeeded) << load->Error();
    // The parser returns an untyped pointer, so the type named here must be the one it really
    // made; the compiler cannot check it.
    const auto assets = ContentPacks::Assets<Built>(*load);
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0]->path, "A.pack.json#K1");
    EXPECT_EQ(assets[1]->path, "A.pack.json#K2");
    EXPECT_EQ(assets[1]->name, "K2");
    EXPECT_TRUE(transport->Requests().empty());

    // A load of a label with no asset of the type fails rather than answering an empty list.
    auto other = ContentPacks::LoadAssetsAsync("Remote_A", "Missing");
    StepUntilDone(other);
    EXPECT_EQ(other->Status(), ContentStatus::Failed);
}

TEST_F(ContentPacksTest, BuiltInLabelsAnswerAfterTheLatencyInFileOrder) {
    ContentLoader::SetLatencyFrames(3);
    Step();
    // With a latency of 3, a load started in frame 10 must complete in frame 13, neither earlier
    // nor later.
    const auto start = Time::frameCount();
    auto load = ContentPacks::LoadAssetsAsync("Local_Things", "Thing");
    std::int64_t doneFrame = -1;
    load->AddCompleted([&](const ContentOperation&) { doneFrame = Time::frameCount(); });
    StepUntilDone(load);
    EXPECT_EQ(doneFrame, start + 3);
    ASSERT_EQ(load->Status(), ContentStatus::Succeeded);
    const auto assets = ContentPacks::Assets<Built>(*load);
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0]->name, "a");
    // Built-in assets have a plain path below the assets root, without the # and key that pack
    // assets carry.
    EXPECT_EQ(ContentPacks::FirstAsset<Built>(*load)->path, "things/a.json");

    ContentLoader::SetFails("Local_Things", "told to fail");
    auto failing = ContentPacks::LoadAssetsAsync("Local_Things", "Thing");
    StepUntilDone(failing);
    EXPECT_EQ(failing->Error(), "told to fail");

    // Nothing has to be fetched for a built-in label, so both finish in one step, although the
    // latency of 3 and the forced load failure are still set.
    auto size = ContentPacks::GetDownloadSizeAsync("Local_Things");
    auto download = ContentPacks::DownloadDependenciesAsync("Local_Things");
    Step();
    EXPECT_EQ(size->Status(), ContentStatus::Succeeded);
    EXPECT_EQ(size->DownloadSize(), 0);
    EXPECT_EQ(download->PercentComplete(), 1.0f);
}

// The parameters are taken by value because the coroutine outlives the call: the handle and shared
// pointers are copied into its frame, where references could dangle. The frame number is written
// on success and on failure alike, so a value of -1 means the task has not resumed.
Task<void> AwaitInto(ContentHandle op, std::shared_ptr<std::int64_t> frame, std::shared_ptr<std::string> error) {
    try {
        // Named: g++ 12 mishandles a temporary with a destructor inside a co_await expression.
        Task<void> waiting = ContentPacks::Wait(op);
        co_await waiting;
    } catch (const ContentLoadError& e) {
        *error = e.what();
    }
    *frame = Time::frameCount();
}

TEST_F(ContentPacksTest, AnAwaitingTaskResumesInTheFrameItsOperationCompletes) {
    Step();
    auto frame = std::make_shared<std::int64_t>(-1);
    auto error = std::make_shared<std::string>();
    std::int64_t completedIn = -1;
    auto load = ContentPacks::LoadAssetsAsync("Local_Things", "Thing");
    load->AddCompleted([&](const ContentOperation&) { completedIn = Time::frameCount(); });
    Task<void> task = AwaitInto(load, frame, error);
    auto unknown = ContentPacks::LoadAssetsAsync("Nope", "Thing");
    auto unknownFrame = std::make_shared<std::int64_t>(-1);
    // Both tasks share one error string. A failed wait writes it, so the text checked below comes
    // from the unknown label.
    Task<void> failing = AwaitInto(unknown, unknownFrame, error);
    Step(3);
    // Equal frames mean the waiter resumes in the same pump that runs the handlers, not one frame
    // later.
    EXPECT_EQ(*frame, completedIn);
    EXPECT_GT(completedIn, 0);
    EXPECT_GT(*unknownFrame, 0);
    EXPECT_EQ(*error, "Unknown content label: Nope");
}

TEST_F(ContentPacksTest, UnknownLabelsFailEveryOperationInStartOrder) {
    std::vector<std::string> order;
    auto size = ContentPacks::GetDownloadSizeAsync("Nope");
    auto download = ContentPacks::DownloadDependenciesAsync("Nope");
    auto load = ContentPacks::LoadAssetsAsync("Nope", "Thing");
    size->AddCompleted([&](const ContentOperation&) { order.push_back("size"); });
    // load gets its handler before download, yet download must finish first: the order follows the
    // starts, not the handlers.
    load->AddCompleted([&](const ContentOperation&) { order.push_back("load"); });
    download->AddCompleted([&](const ContentOperation&) { order.push_back("download"); });
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"size", "download", "load"}));
    for (const auto& op : {size, download, load}) EXPECT_EQ(op->Error(), "Unknown content label: Nope");

    // A handler added after completion runs at the next pump, not in the call.
    bool late = false;
    size->AddCompleted([&](const ContentOperation&) { late = true; });
    EXPECT_FALSE(late);
    Step();
    EXPECT_TRUE(late);
}

// The cache is empty here, so the load has to download, verify and store the pack before it can
// parse it, all within one operation.
TEST_F(ContentPacksTest, ALoadFetchesUncachedPacksFirst) {
    transport->AddStream(std::string(kBase) + "B.pack.json", packB, 10);
    auto load = ContentPacks::LoadAssetsAsync("Remote_B", "Thing");
    StepUntilDone(load);
    ASSERT_EQ(load->Status(), ContentStatus::Succeeded) << load->Error();
    EXPECT_EQ(ContentPacks::FirstAsset<Built>(*load)->path, "B.pack.json#B1");
    EXPECT_EQ(ReadWholeFile(CachedPath(packB)), packB);
}

// A base address and whether Configure must accept it.
struct BaseCase {
    const char* address;
    bool allowed;
};

class ContentPacksBase : public ContentPacksTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(ContentPacksBase, AcceptsOnlyTheAllowedBaseAddresses) {
    EXPECT_EQ(ContentPacks::Configure({GetParam().address, cache}), GetParam().allowed);
    // One error for a refusal and none for an accepted address; this also shows that the fixture's
    // own Configure logged no error.
    EXPECT_EQ(log.Count(LogLevel::Error), GetParam().allowed ? 0 : 1);
    if (GetParam().allowed) return;
    EXPECT_NE(log.Entries().back().text.find("ContentSettings._baseAddress"), std::string::npos);
    // A refusal blocks remote labels only. The download must not fall back to the valid address
    // set in SetUp, hence no requests, while the built-in label still loads.
    auto op = ContentPacks::DownloadDependenciesAsync("Remote_A");
    auto local = ContentPacks::LoadAssetsAsync("Local_Things", "Thing");
    StepUntilDone(op);
    StepUntilDone(local);
    EXPECT_EQ(op->Error(), "Download failed: A.pack.json: ContentSettings._baseAddress is refused");
    EXPECT_EQ(local->Status(), ContentStatus::Succeeded);
    EXPECT_TRUE(transport->Requests().empty());
}

// Plain http passes for the loopback host but not for another one. A file address with two slashes
// turns its first folder into a host name, so it is refused. Credentials, other schemes and a
// missing final slash are refused too; without that slash, appending a file name would run into
// the last folder's name.
INSTANTIATE_TEST_SUITE_P(Addresses, ContentPacksBase,
                         ::testing::Values(BaseCase{"file:///srv/packs/", true}, BaseCase{"https://cdn.test/packs/", true},
                                           BaseCase{"http://127.0.0.1:8123/", true},
                                           BaseCase{"http://cdn.test/packs/", false},
                                           BaseCase{"file://packs/out/", false},
                                           BaseCase{"https://user:pw@cdn.test/packs/", false},
                                           BaseCase{"ftp://cdn.test/packs/", false},
                                           BaseCase{"https://cdn.test/packs", false}));

}  // namespace
