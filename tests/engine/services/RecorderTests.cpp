#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppEvents.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/LocalRecorder.h"
#include "engine/task/Tasks.h"
#include "engine/task/Waits.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

class RecorderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalRecorder::SetFolder(_folder.Path() / "telemetry");
    }
    std::vector<nlohmann::ordered_json> Lines(const std::string& file) const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(_folder.Path() / "telemetry" / file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    static std::vector<std::string> Kinds(const std::vector<nlohmann::ordered_json>& lines) {
        std::vector<std::string> kinds;
        for (const auto& l : lines) kinds.push_back(l["kind"].get<std::string>());
        return kinds;
    }
    TestSupport::StorageTempFolder _folder;
};

TEST_F(RecorderTest, AnalyticsLinesStartWithTimeFrameAndKind) {
    Analytics::SendDesignEvent("early");
    Analytics::Initialize();
    Step(2);
    Analytics::SendDesignEvent("Klasik Yol:GameStarted");
    Analytics::SendDesignEvent(":GameEnded", 120);
    Analytics::SendAdEvent("shown", "rewarded", "local", "continue");
    Analytics::LogSignUp("login", "LoginPanel", "method", "guest");
    Analytics::LogLogin("login", "LoginPanel", "method", "guest");
    const auto lines = Lines("analytics.jsonl");
    EXPECT_EQ(Kinds(lines), (std::vector<std::string>{"design", "start", "design", "design", "ad", "signup", "login"}));
    std::vector<std::string> order;
    for (const auto& [key, value] : lines[2].items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"utc", "frame", "kind", "name"}));
    EXPECT_EQ(lines[2]["frame"], 2);
    EXPECT_EQ(lines[2]["name"], "Klasik Yol:GameStarted");
    EXPECT_EQ(lines[0]["started"], false);  // sent before Initialize
    EXPECT_FALSE(lines[2].contains("started"));
    EXPECT_EQ(lines[3]["value"], 120.0);
    EXPECT_EQ(lines[4]["placement"], "continue");
    EXPECT_EQ(lines[5]["screen_class"], "LoginPanel");

    struct stat st {};
    ASSERT_EQ(::stat((_folder.Path() / "telemetry").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((_folder.Path() / "telemetry" / "analytics.jsonl").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RecorderTest, InvalidTextIsReplacedAndBigFilesRotate) {
    Analytics::SendDesignEvent("bad \xff\xfe name");
    auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD name");

    const std::string big(4000, 'x');
    for (int i = 0; i < 300; ++i) Analytics::SendDesignEvent(big);
    const auto path = _folder.Path() / "telemetry" / "analytics.jsonl";
    EXPECT_LE(std::filesystem::file_size(path), static_cast<std::uintmax_t>(LocalRecorder::MaxBytes));
    ASSERT_TRUE(std::filesystem::exists(path.string() + ".1"));
    EXPECT_LE(std::filesystem::file_size(path.string() + ".1"), static_cast<std::uintmax_t>(LocalRecorder::MaxBytes));
    // Nothing lost across the turn: the two files hold every line.
    std::size_t count = Lines("analytics.jsonl").size() + Lines("analytics.jsonl.1").size();
    EXPECT_EQ(count, 301u);
}

TEST_F(RecorderTest, WithoutAFolderNothingIsWrittenButEverythingIsKept) {
    LocalRecorder::SetFolder({});
    Analytics::SendDesignEvent("kept");
    CrashReporter::RecordNonFatal("kept too");
    EXPECT_EQ(Analytics::DesignEvents().size(), 1u);
    EXPECT_EQ(CrashReporter::NonFatalReports(), (std::vector<std::string>{"kept too"}));
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "telemetry"));
}

TEST_F(RecorderTest, TheCrashReporterChecksInTheNextFrameAndRecordsTypes) {
    CrashReporter::RecordNonFatal("before the check");  // recorded too
    auto check = CrashReporter::CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check.IsCompleted());
    Step();
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.Result(), CrashReporter::DependencyStatus::Available);

    CrashReporter::SetDependencyStatus(CrashReporter::DependencyStatus::UnavailableMissing);
    auto second = CrashReporter::CheckAndFixDependenciesAsync();
    Step();
    EXPECT_EQ(second.Result(), CrashReporter::DependencyStatus::UnavailableMissing);
    CrashReporter::SetDependencyCheckThrows(true);
    auto third = CrashReporter::CheckAndFixDependenciesAsync();
    Step();
    EXPECT_TRUE(third.IsFaulted());

    CrashReporter::RecordNonFatal(std::make_exception_ptr(std::out_of_range("index 4")));
    CrashReporter::RecordNonFatal(std::make_exception_ptr(42));
    const auto lines = Lines("crash-reports.jsonl");
    EXPECT_EQ(Kinds(lines), (std::vector<std::string>{"exception", "dependencies", "dependencies", "exception", "exception"}));
    EXPECT_EQ(lines[1]["status"], "Available");
    EXPECT_EQ(lines[2]["status"], "UnavailableMissing");
    EXPECT_EQ(lines[3]["type"], "std::out_of_range");
    EXPECT_EQ(lines[3]["message"], "index 4");
    EXPECT_EQ(lines[3]["fatal"], false);
    EXPECT_EQ(lines[4]["type"], "unknown");
    EXPECT_EQ(CrashReporter::NonFatalReports(), (std::vector<std::string>{"before the check", "index 4", "unknown exception"}));
}

struct Thrower : Component {
    void Update() override { throw std::logic_error("update broke"); }
};

Task<void> FailLater() {
    co_await NextFrame();
    throw std::runtime_error("task broke");
}

TEST_F(RecorderTest, CaughtExceptionsAreReportedAsFatalOnceAskedAndTheFrameGoesOn) {
    auto* object = GameObject::Create("Thrower");
    object->AddComponent<Thrower>();
    Step();
    EXPECT_TRUE(CrashReporter::Reports().empty());

    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    FailLater().Forget();
    Step(2);
    int updates = 0, tasks = 0;
    for (const auto& r : CrashReporter::Reports()) {
        EXPECT_TRUE(r.fatal);
        updates += r.message == "update broke" && r.type == "std::logic_error";
        tasks += r.message == "task broke" && r.type == "std::runtime_error";
    }
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(tasks, 1);
    EXPECT_TRUE(CrashReporter::NonFatalReports().empty());
    EXPECT_EQ(Lines("crash-reports.jsonl").back()["fatal"], true);
}

TEST_F(RecorderTest, AppEventsInitInTheNextFrameAndHoldTheirCallbacksWithTheirOwner) {
    auto* owner = GameObject::Create("Owner");
    std::vector<bool> inits, hides;
    AppEvents::Init(*owner, [&](bool ok) { inits.push_back(ok); }, [&](bool shown) { hides.push_back(shown); });
    EXPECT_FALSE(AppEvents::IsInitialized());
    Step();
    EXPECT_EQ(inits, (std::vector<bool>{true}));
    EXPECT_TRUE(AppEvents::IsInitialized());
    AppEvents::ActivateApp();
    AppEvents::LogAppEvent("level", 3.0, {{"map", "Klasik Yol"}});
    AppEvents::SimulateHide(false);
    AppEvents::SimulateHide(true);
    EXPECT_EQ(hides, (std::vector<bool>{false, true}));
    const auto lines = Lines("app-events.jsonl");
    EXPECT_EQ(Kinds(lines), (std::vector<std::string>{"init", "activate", "event"}));
    EXPECT_EQ(lines[2]["parameters"]["map"], "Klasik Yol");

    Destroy(owner);
    Step();
    AppEvents::SimulateHide(false);
    EXPECT_EQ(hides.size(), 2u);

    // A failing init reports false; a next call can be made to throw once.
    AppEvents::Clear();
    auto* other = GameObject::Create("Other");
    AppEvents::SetInitSucceeds(false);
    AppEvents::Init(*other, [&](bool ok) { inits.push_back(ok); }, nullptr);
    Step();
    EXPECT_EQ(inits, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AppEvents::IsInitialized());
    AppEvents::SetNextCallThrows();
    EXPECT_THROW(AppEvents::ActivateApp(), std::runtime_error);
    EXPECT_NO_THROW(AppEvents::ActivateApp());
}

TEST_F(RecorderTest, TrackingConsentIsAnsweredInALaterFrame) {
    auto* owner = GameObject::Create("Owner");
    std::vector<Analytics::TrackingAuthorizationStatus> answers;
    Analytics::SetTrackingAuthorizationAnswer(Analytics::TrackingAuthorizationStatus::Denied);
    Analytics::RequestTrackingAuthorization(*owner, [&](auto status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, (std::vector{Analytics::TrackingAuthorizationStatus::Denied}));
    Analytics::SetNextCallThrows();
    EXPECT_THROW(Analytics::Initialize(), std::runtime_error);
    EXPECT_FALSE(Analytics::IsInitialized());
}

}  // namespace
