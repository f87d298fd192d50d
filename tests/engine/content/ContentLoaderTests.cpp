/*
 * Checks the asynchronous path from a content reference to a template: the catalogue maps the
 * reference to a path, the registry supplies the template, and the answer comes through a task
 * some frames later. Most tests put kSkin in the registry under a path, name that path in the
 * catalogue, ask, and step frames until the answer is due. Instantiate is tested on the same skin,
 * since placing the copy is what follows a load. The last fixture swaps the assets root for a
 * folder of its own to feed in broken catalogue files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentFactory.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/task/Tasks.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// Records where the copy stood when it woke.
class PlacementProbe : public Component {
public:
    int awakeCount = 0;
    // Stored at the moment of waking, because a look at the transform afterwards could not tell
    // whether the copy was placed before or after Awake.
    Transform* parentInAwake = nullptr;
    Vector3 localPositionInAwake;
    // Visits nothing, so the template text needs no member beside the type.
    template <class V>
    void VisitFields(V&) {}
    void Awake() override {
        ++awakeCount;
        parentInAwake = transform()->parent();
        localPositionInAwake = transform()->localPosition();
    }
};

// Position, rotation and scale all differ from the defaults, so a pose that is lost or reset on
// the way shows up in the checks.
constexpr const char* kSkin = R"({
  "name": "Skin",
  "position": [0, 0.5, 1],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [ { "type": "Animator", "definition": "skins/CharacterAnimator.json" }, { "type": "PlacementProbe" } ],
  "children": [ { "name": "Model", "position": [0, 1, 0] } ]
})";

class ContentLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // kSkin names this type, so it has to be registered before the text is loaded. Tests that
        // reset the application in their body register it again for the same reason.
        ComponentFactory::Register<PlacementProbe>("PlacementProbe");
    }

    // A template kept under `path` as if it were the file, and a catalogue entry naming it.
    const Template* Offer(const std::string& reference, const std::string& path) {
        // The pointer returned is what the loader must later hand out, so tests compare addresses
        // to see that the right template came back.
        const Template* t = TemplateRegistry::LoadText(path, kSkin);
        ContentLoader::AddEntry(reference, path);
        return t;
    }
};

// A coroutine that notes how and when its answer came. The reference is taken by value so that it
// lives in the coroutine; the other parameters are references written after the wait, so the
// caller's variables must outlive the task. A load failure is caught here, which means that the
// returned task completes successfully even then and out keeps the value it had.
Task<> AwaitLoad(std::string reference, const Template*& out, std::string& failure, std::int64_t& frame,
                 FramePhase& phase) {
    // A named reference: g++ 12 mishandles a braced temporary inside a co_await expression.
    const AssetReference asked{reference};
    try {
        out = co_await ContentLoader::LoadAssetAsync(asked);
    } catch (const ContentLoadError& e) {
        failure = e.what();
    }
    // Reached after an answer and after a failure alike, so both record the frame and phase of the
    // resumption.
    frame = Time::frameCount();
    phase = Application::CurrentPhase();
}

TEST_F(ContentLoaderTest, TheAnswerArrivesOnTheMainThreadAfterTheLatency) {
    struct Row {
        int latency;
        int framesToAnswer;
        int warnings;
    };
    // A latency below one frame is raised to one and warned about: 0 and -3 both answer after one
    // frame with one warning, while 5 takes five frames and logs none.
    for (const Row row : {Row{1, 1, 0}, Row{2, 2, 0}, Row{5, 5, 0}, Row{0, 1, 1}, Row{-3, 1, 1}}) {
        Application::ResetForTests();
        ComponentFactory::Register<PlacementProbe>("PlacementProbe");
        // Cleared after the reset, so the warning count covers this row alone.
        log.Clear();
        const Template* offered = Offer("skins/Test", "skins/Test.json");
        ASSERT_NE(offered, nullptr);
        ContentLoader::SetLatencyFrames(row.latency);
        // Moves the frame counter on before asking, so the expected frame is counted from the ask:
        // with latency 2 it is asked + 2.
        Step(3);
        const std::int64_t asked = Time::frameCount();
        const Template* answer = nullptr;
        std::string failure;
        // Neither -1 nor Count can match what is expected below, so a coroutine that never resumed
        // could not pass.
        std::int64_t frame = -1;
        FramePhase phase = FramePhase::Count;
        Task<> waiting = AwaitLoad("skins/Test", answer, failure, frame, phase);
        // The task is checked before each step. With latency 2 it must be open at i = 0 and at i =
        // 1, and the second step completes it, so an answer that comes early fails as well as a
        // late one.
        for (int i = 0; i < row.framesToAnswer; ++i) {
            EXPECT_FALSE(waiting.IsCompleted()) << "latency " << row.latency << ", frame " << i;
            Step();
        }
        ASSERT_TRUE(waiting.IsCompletedSuccessfully()) << row.latency;
        EXPECT_EQ(answer, offered) << row.latency;
        EXPECT_EQ(frame, asked + row.framesToAnswer) << row.latency;
        EXPECT_EQ(phase, FramePhase::Tasks) << "resumed by the frame's task phase";
        EXPECT_TRUE(failure.empty());
        EXPECT_EQ(log.Count(LogLevel::Warning), row.warnings) << row.latency;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << row.latency;
    }
}

TEST_F(ContentLoaderTest, AnAskInsideAFrameIsNeverAnsweredInThatFrame) {
    // Asks from Update, in the middle of a frame, where the test above asks between frames. It
    // asks once: a default-made task is not valid, and after the first ask it stays valid.
    class Asker : public Component {
    public:
        Task<const Template*> task;
        void Update() override {
            if (!task.IsValid()) task = ContentLoader::LoadAssetAsync(AssetReference{"skins/Test"});
        }
    };
    const Template* offered = Offer("skins/Test", "skins/Test.json");
    auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    // This frame's task phase still runs after the ask and must pass it over. If it did not, a
    // script could get its answer in the frame it asked.
    Step();
    ASSERT_TRUE(asker->task.IsValid());
    EXPECT_FALSE(asker->task.IsCompleted()) << "asked in the update phase, before that frame's tasks ran";
    Step();
    ASSERT_TRUE(asker->task.IsCompletedSuccessfully());
    EXPECT_EQ(asker->task.Result(), offered);
}

TEST_F(ContentLoaderTest, ReferencesWithNothingBehindThemAnswerNoneAndSayWhy) {
    struct Row {
        const char* what;
        std::string reference;
        std::string line;
        LogLevel level;
    };
    // Told has a real template behind it, loaded just below, so its empty answer can come from the
    // switch alone. Broken is in the catalogue, but the file it names does not exist.
    ContentLoader::AddEntry("skins/Told", "skins/Test.json");
    ContentLoader::SetAnswersNone("skins/Told", true);
    ContentLoader::AddEntry("skins/Broken", "skins/NoSuchSkin.json");
    TemplateRegistry::LoadText("skins/Test.json", kSkin);
    // A reference the catalogue has no answer for is a warning; a malformed reference, or an entry
    // whose file is no template, is an error. In all six cases the task completes with null and
    // does not fault.
    const std::vector<Row> rows = {
        {"unknown", "skins/Nobody", "ContentLoader: no content under the reference skins/Nobody", LogLevel::Warning},
        {"told none", "skins/Told", "ContentLoader: no content under the reference skins/Told", LogLevel::Warning},
        {"not a template", "skins/Broken",
         "ContentLoader: the reference skins/Broken names skins/NoSuchSkin.json, which is not a template",
         LogLevel::Error},
        {"parent folder", "../skins/Tulvermink_Default",
         "ContentLoader: \"../skins/Tulvermink_Default\" is not a relative content reference", LogLevel::Error},
        {"absolute", "/skins/Tulvermink_Default",
         "ContentLoader: \"/skins/Tulvermink_Default\" is not a relative content reference", LogLevel::Error},
        {"empty", "", "ContentLoader: \"\" is not a relative content reference", LogLevel::Error},
    };
    for (const Row& row : rows) {
        log.Clear();
        Task<const Template*> task = ContentLoader::LoadAssetAsync(AssetReference{row.reference});
        // Even a reference that can be refused on sight waits for the next frame, so callers meet
        // the same timing whatever they ask for.
        EXPECT_FALSE(task.IsCompleted()) << row.what;
        Step();
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << row.what;
        EXPECT_EQ(task.Result(), nullptr) << row.what;
        EXPECT_EQ(log.Count(row.line), 1) << row.what;
        // Count looks at the text alone, so the entries are searched for one that has both this
        // text and this level.
        bool atLevel = false;
        for (const auto& e : log.Entries()) atLevel = atLevel || (e.text == row.line && e.level == row.level);
        EXPECT_TRUE(atLevel) << row.what;
    }
    // The told-none entry answers again once it is let go.
    ContentLoader::SetAnswersNone("skins/Told", false);
    Task<const Template*> again = ContentLoader::LoadAssetAsync(AssetReference{"skins/Told"});
    Step();
    EXPECT_EQ(again.Result(), TemplateRegistry::Find("skins/Test.json"));
}

TEST_F(ContentLoaderTest, AnEntryToldToFailEndsTheTaskWithAContentLoadError) {
    Offer("skins/Test", "skins/Test.json");
    ContentLoader::SetFails("skins/Test", "the download was cut off");
    ContentLoader::SetFails("skins/Elsewhere", "offline");  // not in the catalogue: fails all the same

    const Template* answer = nullptr;
    std::string failure;
    std::int64_t frame = -1;
    FramePhase phase = FramePhase::Count;
    // The same kind of failure seen from two sides: AwaitLoad catches the exception inside its
    // coroutine and completes, while the bare task below ends faulted and throws when its result
    // is taken.
    Task<> waiting = AwaitLoad("skins/Test", answer, failure, frame, phase);
    Task<const Template*> direct = ContentLoader::LoadAssetAsync(AssetReference{"skins/Elsewhere"});
    EXPECT_FALSE(waiting.IsCompleted());
    Step();
    ASSERT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(failure, "the download was cut off");
    // The assignment in AwaitLoad never happened, so the pointer still has its first value.
    EXPECT_EQ(answer, nullptr);
    ASSERT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.Result(), ContentLoadError);

    // An empty message takes the failure back.
    ContentLoader::SetFails("skins/Test", "");
    Task<const Template*> retry = ContentLoader::LoadAssetAsync(AssetReference{"skins/Test"});
    Step();
    ASSERT_TRUE(retry.IsCompletedSuccessfully());
    EXPECT_EQ(retry.Result(), TemplateRegistry::Find("skins/Test.json"));
}

TEST_F(ContentLoaderTest, TheShippedCatalogueListsTheEightSkins) {
    const std::vector<std::string> skins = {"Tulvermink_Default", "Tulvermink_Ninja", "Tulvermink_Fire",
                                            "Viking_Default",     "Viking_Wise",      "Viking_Rabbit",
                                            "Vega_Default",       "Vega_Heart"};
    std::vector<const Template*> offered;
    std::vector<Task<const Template*>> tasks;
    for (const std::string& skin : skins) {
        const std::string reference = "skins/" + skin;
        EXPECT_TRUE(ContentLoader::HasEntry(reference)) << reference;
        // The template stands in for the file the entry names, so the answer shows the mapping.
        offered.push_back(TemplateRegistry::LoadText(reference + ".json", kSkin));
        tasks.push_back(ContentLoader::LoadAssetAsync(AssetReference{reference}));
    }
    // The first part of a real reference is no entry: references match whole.
    EXPECT_FALSE(ContentLoader::HasEntry("skins/Tulvermink"));
    // The tasks were all asked for in the same gap between frames, so one step answers the lot.
    Step();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        ASSERT_TRUE(tasks[i].IsCompletedSuccessfully()) << skins[i];
        EXPECT_EQ(tasks[i].Result(), offered[i]) << skins[i];
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(ContentLoaderTest, CatalogueEditsApplyWhenTheAnswerIsDueAndResetRestoresTheFile) {
    const Template* a = TemplateRegistry::LoadText("skins/A.json", kSkin);
    const Template* b = TemplateRegistry::LoadText("skins/B.json", kSkin);
    ContentLoader::AddEntry("skins/Swap", "skins/A.json");
    // Asked while the entry names A. The answer is B because the catalogue is looked up when the
    // answer is due and not when the question is put.
    Task<const Template*> early = ContentLoader::LoadAssetAsync(AssetReference{"skins/Swap"});
    ContentLoader::AddEntry("skins/Swap", "skins/B.json");  // replaces, before the answer is due
    // Asked before the entry exists, and answered all the same, since the entry is there by the
    // next frame.
    Task<const Template*> late = ContentLoader::LoadAssetAsync(AssetReference{"skins/Late"});
    ContentLoader::AddEntry("skins/Late", "skins/A.json");
    Step();
    EXPECT_EQ(early.Result(), b);
    EXPECT_EQ(late.Result(), a);

    ContentLoader::RemoveEntry("skins/Swap");
    EXPECT_FALSE(ContentLoader::HasEntry("skins/Swap"));
    Task<const Template*> removed = ContentLoader::LoadAssetAsync(AssetReference{"skins/Swap"});
    Step();
    EXPECT_EQ(removed.Result(), nullptr);

    log.Clear();
    // One entry has a bad reference and the other a bad path. Either is enough to refuse the
    // entry, with one error for each.
    ContentLoader::AddEntry("../outside", "skins/A.json");
    ContentLoader::AddEntry("skins/Outside", "../A.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(ContentLoader::HasEntry("../outside"));
    EXPECT_FALSE(ContentLoader::HasEntry("skins/Outside"));

    // Takes out a shipped entry and changes the latency, so the reset has something to restore on
    // both counts. The entries added above must be gone after it.
    ContentLoader::RemoveEntry("skins/Vega_Heart");
    ContentLoader::SetLatencyFrames(4);
    Application::ResetForTests();
    EXPECT_FALSE(ContentLoader::HasEntry("skins/Late"));
    EXPECT_TRUE(ContentLoader::HasEntry("skins/Vega_Heart"));
    ComponentFactory::Register<PlacementProbe>("PlacementProbe");
    // The template is loaded again from text after the reset, under a path not used before.
    const Template* c = TemplateRegistry::LoadText("skins/C.json", kSkin);
    ContentLoader::AddEntry("skins/C", "skins/C.json");
    Task<const Template*> afterReset = ContentLoader::LoadAssetAsync(AssetReference{"skins/C"});
    // One step is enough, where the latency of 4 set before the reset would need four.
    Step();
    EXPECT_EQ(afterReset.Result(), c) << "the latency is back to one frame";
}

TEST_F(ContentLoaderTest, InstantiateUnderAParentKeepsTheAuthoredLocalPose) {
    const Template* skin = TemplateRegistry::LoadText("skins/Test.json", kSkin);
    ASSERT_NE(skin, nullptr);
    // The holder sits in the persistent scene, not the active one, and is itself turned and moved.
    GameObject* holder = GameObject::Create("SkinManager", SceneManager::PersistentScene());
    // The holder's half turn takes the skin's local (0, 0.5, 1) to (0, 0.5, -1), and adding (10,
    // 0, 5) gives the world position (10, 0.5, 4) checked below.
    holder->transform()->SetPosition({10, 0, 5});
    holder->transform()->SetEulerAngles({0, 180, 0});

    GameObject* copy = Instantiate(*skin, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    // The copy goes to the scene of its parent, not to the active one, and its child goes with it.
    EXPECT_EQ(copy->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(copy->transform()->Find("Model")->gameObject()->scene(), SceneManager::PersistentScene());
    const Vector3 local = copy->transform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, 0.0f);
    EXPECT_FLOAT_EQ(local.y, 0.5f);
    EXPECT_FLOAT_EQ(local.z, 1.0f);
    EXPECT_NEAR(copy->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 2.0f);
    const Vector3 world = copy->transform()->position();
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.y, 0.5f, 1e-4f);
    EXPECT_NEAR(world.z, 4.0f, 1e-4f) << "the authored +1 in z, turned half round by the holder";

    auto* probe = copy->GetComponent<PlacementProbe>();
    ASSERT_NE(probe, nullptr);
    // Woken exactly once, and after parent and pose were set. A copy that was made first and moved
    // under the holder afterwards would have noted another parent here.
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(probe->parentInAwake, holder->transform()) << "the copy wakes in its place";
    EXPECT_FLOAT_EQ(probe->localPositionInAwake.z, 1.0f);

    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(animator->sharedDefinition(), AnimatorDefinition::Load("skins/CharacterAnimator.json"));

    // Under an inactive parent the copy stays asleep until the parent wakes.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* sleeping = Instantiate(*skin, hidden->transform());
    auto* sleepingProbe = sleeping->GetComponent<PlacementProbe>();
    // The copy's own switch is on; it is the parent that holds it back, so Awake has not run.
    EXPECT_TRUE(sleeping->activeSelf());
    EXPECT_FALSE(sleeping->activeInHierarchy());
    EXPECT_EQ(sleepingProbe->awakeCount, 0);
    hidden->SetActive(true);
    // No frame is stepped in between: waking happens inside SetActive.
    EXPECT_EQ(sleepingProbe->awakeCount, 1);

    // No parent: the root of the active scene.
    GameObject* loose = Instantiate(*skin, static_cast<Transform*>(nullptr));
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_EQ(loose->scene(), SceneManager::GetActiveScene());
    // With no parent, local and world position are the same, so the authored z of 1 shows
    // directly.
    EXPECT_FLOAT_EQ(loose->transform()->position().z, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A catalogue file of its own, in an assets folder made for the test.
class ContentCatalogueFileTest : public ContentLoaderTest {
protected:
    void SetUp() override {
        // The root is changed before the base SetUp runs, so nothing the engine reads while
        // starting up comes from the usual assets folder.
        savedRoot = AssetPaths::Root();
        root = std::filesystem::temp_directory_path() /
               ("content-catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name; a stale catalogue would
        // otherwise be read in the test's place.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
        std::filesystem::create_directories(root / "skins");
        AssetPaths::SetRoot(root.string());
        ContentLoaderTest::SetUp();
    }
    void TearDown() override {
        // The engine is taken down while its root still exists; the old root is put back next, and
        // the folder is deleted last.
        ContentLoaderTest::TearDown();
        AssetPaths::SetRoot(savedRoot);
        std::filesystem::remove_all(root);
    }
    // Makes no folders, so the path has to lie in content or skins, which SetUp created. Binary
    // mode keeps the text byte for byte on Windows too.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path, std::ios::binary) << text;
    }

    std::filesystem::path root;
    std::string savedRoot;
};

TEST_F(ContentCatalogueFileTest, BadEntriesAreReportedAndLeftOutTheRestStay) {
    // One sound entry and one whose file is no JSON, then a value that is no string, a reference
    // that leaves the content and a path that leaves the assets. The extra version member is
    // reported but does no harm to the entries.
    Write("content/Catalogue.json", R"({
      "entries": {
        "skins/Good": "skins/Good.json",
        "skins/NotJson": "skins/NotJson.json",
        "skins/Number": 3,
        "../skins/Out": "skins/Good.json",
        "skins/PathOut": "../Good.json"
      },
      "version": 2
    })");
    Write("skins/Good.json", R"({"name": "Good", "components": [ { "type": "PlacementProbe" } ]})");
    Write("skins/NotJson.json", "this is no template");

    EXPECT_TRUE(ContentLoader::HasEntry("skins/Good"));
    // Kept, because reading the catalogue checks the form of the path and not the file behind it.
    // The bad file comes to light when it is loaded.
    EXPECT_TRUE(ContentLoader::HasEntry("skins/NotJson"));
    for (const char* left : {"skins/Number", "../skins/Out", "skins/PathOut"})
        EXPECT_FALSE(ContentLoader::HasEntry(left)) << left;
    // Exactly one line, although the catalogue was asked five times by now: the entries are
    // checked once, not at every question.
    EXPECT_EQ(log.Count("content/Catalogue.json: member entries.skins/Number must be a relative template path inside "
                        "the assets folder"),
              1);
    // The three dots are the member separator followed by the reference itself, which begins with
    // two.
    EXPECT_EQ(
        log.Count("content/Catalogue.json: member entries.../skins/Out is not a relative reference inside the content"),
        1);
    EXPECT_EQ(log.Count("content/Catalogue.json: member entries.skins/PathOut must be a relative template path inside "
                        "the assets folder"),
              1);
    EXPECT_EQ(log.Count("content/Catalogue.json: unknown member version is ignored"), 1);

    log.Clear();
    Task<const Template*> good = ContentLoader::LoadAssetAsync(AssetReference{"skins/Good"});
    Task<const Template*> notJson = ContentLoader::LoadAssetAsync(AssetReference{"skins/NotJson"});
    Step();
    ASSERT_NE(good.Result(), nullptr);
    EXPECT_EQ(good.Result(), TemplateRegistry::Find("skins/Good.json"));
    EXPECT_EQ(notJson.Result(), nullptr);
    // Two lines for one failure: the registry says what is wrong with the file, and the loader
    // says which reference led to it.
    EXPECT_EQ(log.Count("skins/NotJson.json: the text is not valid JSON"), 1);
    EXPECT_EQ(log.Count("ContentLoader: the reference skins/NotJson names skins/NotJson.json, which is not a template"),
              1);
}

TEST_F(ContentCatalogueFileTest, AnUnusableCatalogueFileLeavesAnEmptyCatalogue) {
    struct Row {
        const char* what;
        const char* text;  // null: no file
        std::string error;
    };
    // The first error depends on how far reading gets: no file, no JSON object, then no usable
    // entries member. Each row leaves the catalogue empty.
    const std::vector<Row> rows = {
        {"missing", nullptr, "content/Catalogue.json: cannot read the file"},
        {"not JSON", "{ entries", "content/Catalogue.json: the text is not a JSON object"},
        {"a list", "[]", "content/Catalogue.json: the text is not a JSON object"},
        {"no entries", "{}", "content/Catalogue.json: member entries must map references to template paths"},
        {"entries a list", R"({"entries": ["skins/A"]})",
         "content/Catalogue.json: member entries must map references to template paths"},
    };
    for (const Row& row : rows) {
        // Makes the loader forget the catalogue of the row before; without it the file written
        // below would not be read, as a catalogue is read once.
        Application::ResetForTests();
        std::filesystem::remove(root / "content/Catalogue.json");
        if (row.text) Write("content/Catalogue.json", row.text);
        // The reset does not read the file, the first question does. Clearing the log here
        // therefore loses nothing, and the error counted below comes from HasEntry.
        log.Clear();
        // In the last row skins/A does occur in the text, but as an item of a list, which maps it
        // to nothing.
        EXPECT_FALSE(ContentLoader::HasEntry("skins/A")) << row.what;
        EXPECT_EQ(log.Count(row.error), 1) << row.what;
        // Read once: asking again does not repeat the error.
        EXPECT_FALSE(ContentLoader::HasEntry("skins/A")) << row.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << row.what;
    }
}

}  // namespace
