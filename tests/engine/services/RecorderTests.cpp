/*
 * Checks the recorders that write analytics, crash reports and app events as one JSON object per
 * line under a shared folder. The tests call the services, step frames where an answer or a
 * failure comes later, and then read the files back, parsed or as raw bytes. The services also
 * keep lists in memory, which work without a folder. Folder, switches and lists are static state
 * shared through the services, so the order of calls within a test decides which lines appear and
 * at which index.
 */
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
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
        // A subfolder that the test itself does not create, so the tests can check the mode it is
        // created with, or that it was not created.
        LocalRecorder::SetFolder(_folder.Path() / "telemetry");
    }
    // Unparsed text, for comparing what was written byte for byte.
    std::vector<std::string> RawLines(const std::string& file) const {
        std::vector<std::string> lines;
        std::ifstream in(_folder.Path() / "telemetry" / file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // A malformed line makes parse throw and so fails the test. The ordered type keeps members as
    // they stand in the file, which the check of the member order depends on.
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
    // Sent before Initialize on purpose: it is still written, ahead of the start line, and marked
    // as not started.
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
    // The frame number of the two steps above.
    EXPECT_EQ(lines[2]["frame"], 2);
    EXPECT_EQ(lines[2]["name"], "Klasik Yol:GameStarted");
    EXPECT_EQ(lines[0]["started"], false);  // sent before Initialize
    EXPECT_FALSE(lines[2].contains("started"));
    // Passed as an integer, recorded as a floating point number.
    EXPECT_EQ(lines[3]["value"], 120.0);
    EXPECT_EQ(lines[4]["placement"], "continue");
    EXPECT_EQ(lines[5]["screen_class"], "LoginPanel");

    struct stat st {};
    ASSERT_EQ(::stat((_folder.Path() / "telemetry").c_str(), &st), 0);
    // The folder is open to its owner alone, and the file below can be read and written by its
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((_folder.Path() / "telemetry" / "analytics.jsonl").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RecorderTest, InvalidTextIsReplacedAndBigFilesRotate) {
    Analytics::SendDesignEvent("bad \xff\xfe name");
    auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Each of the two invalid bytes becomes its own replacement character, U+FFFD, which is three
    // bytes in UTF-8.
    EXPECT_EQ(lines[0]["name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD name");

    const std::string big(4000, 'x');
    // At least 1,200,000 bytes of names. That has to fill the file past MaxBytes once but not
    // twice, because the count below adds up the current file and one older file; a change of
    // MaxBytes may need another number here.
    for (int i = 0; i < 300; ++i) Analytics::SendDesignEvent(big);
    const auto path = _folder.Path() / "telemetry" / "analytics.jsonl";
    EXPECT_LE(std::filesystem::file_size(path), static_cast<std::uintmax_t>(LocalRecorder::MaxBytes));
    ASSERT_TRUE(std::filesystem::exists(path.string() + ".1"));
    EXPECT_LE(std::filesystem::file_size(path.string() + ".1"), static_cast<std::uintmax_t>(LocalRecorder::MaxBytes));
    // Nothing lost across the turn: the two files hold every line.
    std::size_t count = Lines("analytics.jsonl").size() + Lines("analytics.jsonl.1").size();
    // The 300 big lines and the one with the invalid bytes.
    EXPECT_EQ(count, 301u);
}

// The lines are formatted by hand; they must read as the JSON library would have written the same
// fields, byte for byte: escapes, replaced bytes and the layout of numbers.
TEST_F(RecorderTest, LinesAreWrittenAsTheJsonLibraryWritesThem) {
    // Escapes, control characters, valid text of two to four bytes, and several kinds of broken
    // UTF-8: overlong, surrogate, beyond the last code point, a lone continuation byte, and
    // sequences cut short in the middle or at the end. The name with a zero byte needs its
    // explicit length, or it would end at that byte.
    const std::vector<std::string> names = {
        "quote \" backslash \\ slash /",
        "controls \b\f\n\r\t \x01\x1f \x7f",
        std::string("nul \0 inside", 13),
        "valid \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
        "overlong \xC0\xAF surrogate \xED\xA0\x80 high \xF4\x90\x80\x80",
        "lone \x80 continuation, broken \xE2\x82x and \xF0\x9F\x98",
        "cut at the end \xE2\x82",
    };
    // Picked for number layout: minus zero, whole numbers that need a decimal point, values around
    // the switch to exponents, and the smallest double. JSON has no NaN or infinity; the library
    // writes null for both.
    const std::vector<double> values = {0.0,     -0.0,  0.5,    120.0,   -2.25,    1.0 / 3.0, 1e-5,   0.0001,
                                        1e15,    1e16,  123456789012345.0, 1e300, 5e-324,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity()};
    for (const std::string& name : names) Analytics::SendDesignEvent(name);
    for (double value : values) Analytics::SendDesignEvent("v", value);
    AppEvents::LogAppEvent("level", 3.0, {{"map", "Klasik Yol"}, {"mode\n", "x\xff"}});
    AppEvents::LogAppEvent("empty", std::nullopt, {});

    const auto raw = RawLines("analytics.jsonl");
    // Fatal, because the loop below uses the line number as an index into names and then values.
    ASSERT_EQ(raw.size(), names.size() + values.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto read = nlohmann::ordered_json::parse(raw[i]);
        nlohmann::ordered_json expected;
        // Time and frame are taken from the written line, as the test cannot predict the time. The
        // other members are built here, in the order the recorder has to use.
        expected["utc"] = read["utc"];
        expected["frame"] = read["frame"];
        expected["kind"] = "design";
        if (i < names.size()) {
            expected["name"] = names[i];
        } else {
            expected["name"] = "v";
            expected["value"] = values[i - names.size()];
        }
        // This test does not call Initialize, so each line carries the mark, after the name and
        // the value.
        expected["started"] = false;
        // Compact output, non-ASCII text left as it is, and invalid bytes replaced. The library's
        // default handler would throw on those bytes.
        EXPECT_EQ(raw[i], expected.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) << i;
    }

    const auto events = RawLines("app-events.jsonl");
    ASSERT_EQ(events.size(), 2u);
    nlohmann::ordered_json level;
    level["utc"] = nlohmann::ordered_json::parse(events[0])["utc"];
    level["frame"] = nlohmann::ordered_json::parse(events[0])["frame"];
    level["kind"] = "event";
    level["name"] = "level";
    level["value"] = 3.0;
    level["parameters"]["map"] = "Klasik Yol";
    level["parameters"]["mode\n"] = "x\xff";
    EXPECT_EQ(events[0], level.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    const auto empty = nlohmann::ordered_json::parse(events[1]);
    // No parameters are written as an empty object, while a missing value leaves its member out.
    EXPECT_EQ(empty["parameters"], nlohmann::ordered_json::object());
    EXPECT_FALSE(empty.contains("value"));
}

// The run sends its design events from its frames: once the record has room, a send writes its
// line to the file without allocating.
TEST_F(RecorderTest, ADesignEventAfterTheFirstAllocatesNothing) {
    Analytics::Initialize();
    Analytics::SendDesignEvent("Klasik Yol:GameStarted");
    // Two events to warm up, one without and one with a value, so both forms have run before the
    // count starts.
    Analytics::SendDesignEvent("Klasik Yol:GameEnded", 1877);
    const std::uint64_t before = TestSupport::AllocationCount();
    Analytics::SendDesignEvent("Klasik Yol:MapContinued");
    Analytics::SendDesignEvent("Klasik Yol:GameEnded", 2045);
    // Taken before the checks, because reading the files back allocates.
    const std::uint64_t allocations = TestSupport::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    const auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3]["name"], "Klasik Yol:MapContinued");
    EXPECT_EQ(lines[4]["value"], 2045.0);
    ASSERT_EQ(Analytics::DesignEvents().size(), 4u);
    EXPECT_EQ(Analytics::DesignEvents()[2].name, "Klasik Yol:MapContinued");
}

TEST_F(RecorderTest, WithoutAFolderNothingIsWrittenButEverythingIsKept) {
    // An empty path turns the writing off; the lists in memory still fill.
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
    // The check must not finish inside the call; one step completes it.
    EXPECT_FALSE(check.IsCompleted());
    Step();
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_EQ(check.Result(), CrashReporter::DependencyStatus::Available);

    CrashReporter::SetDependencyStatus(CrashReporter::DependencyStatus::UnavailableMissing);
    auto second = CrashReporter::CheckAndFixDependenciesAsync();
    Step();
    EXPECT_EQ(second.Result(), CrashReporter::DependencyStatus::UnavailableMissing);
    // The next check ends in a faulted task instead of a status.
    CrashReporter::SetDependencyCheckThrows(true);
    auto third = CrashReporter::CheckAndFixDependenciesAsync();
    Step();
    EXPECT_TRUE(third.IsFaulted());

    CrashReporter::RecordNonFatal(std::make_exception_ptr(std::out_of_range("index 4")));
    // Not a std::exception, so there is no message or type to read; it is recorded as unknown.
    CrashReporter::RecordNonFatal(std::make_exception_ptr(42));
    const auto lines = Lines("crash-reports.jsonl");
    // Three checks but two dependencies lines: the one that faulted writes none.
    EXPECT_EQ(Kinds(lines), (std::vector<std::string>{"exception", "dependencies", "dependencies", "exception", "exception"}));
    EXPECT_EQ(lines[1]["status"], "Available");
    EXPECT_EQ(lines[2]["status"], "UnavailableMissing");
    EXPECT_EQ(lines[3]["type"], "std::out_of_range");
    EXPECT_EQ(lines[3]["message"], "index 4");
    EXPECT_EQ(lines[3]["fatal"], false);
    EXPECT_EQ(lines[4]["type"], "unknown");
    EXPECT_EQ(CrashReporter::NonFatalReports(), (std::vector<std::string>{"before the check", "index 4", "unknown exception"}));
}

// Throws at each update. The component is not switched off by it, so the failure repeats frame
// after frame.
struct Thrower : Component {
    void Update() override { throw std::logic_error("update broke"); }
};

Task<void> FailLater() {
    // Moves the throw into a later frame, so it does not happen inside the call that starts the
    // task.
    co_await NextFrame();
    throw std::runtime_error("task broke");
}

TEST_F(RecorderTest, CaughtExceptionsAreReportedAsFatalOnceAskedAndTheFrameGoesOn) {
    auto* object = GameObject::Create("Thrower");
    object->AddComponent<Thrower>();
    Step();
    // The step above already threw once, but reporting was still off.
    EXPECT_TRUE(CrashReporter::Reports().empty());

    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    // Nobody awaits the task, so its exception can be seen only through the reporter.
    FailLater().Forget();
    Step(2);
    int updates = 0, tasks = 0;
    for (const auto& r : CrashReporter::Reports()) {
        EXPECT_TRUE(r.fatal);
        // The comparison adds 0 or 1, so each counter ends as the number of matching reports.
        updates += r.message == "update broke" && r.type == "std::logic_error";
        tasks += r.message == "task broke" && r.type == "std::runtime_error";
    }
    // One for each of the two steps after reporting was switched on, while the task fails a single
    // time.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(tasks, 1);
    EXPECT_TRUE(CrashReporter::NonFatalReports().empty());
    EXPECT_EQ(Lines("crash-reports.jsonl").back()["fatal"], true);
}

TEST_F(RecorderTest, AppEventsInitInTheNextFrameAndHoldTheirCallbacksWithTheirOwner) {
    auto* owner = GameObject::Create("Owner");
    std::vector<bool> inits, hides;
    // Both callbacks belong to the owner: the first answers the init, the second is called each
    // time the app is hidden while the owner lives.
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
    // The two hides reach the callback but leave no line in the file.
    EXPECT_EQ(Kinds(lines), (std::vector<std::string>{"init", "activate", "event"}));
    EXPECT_EQ(lines[2]["parameters"]["map"], "Klasik Yol");

    Destroy(owner);
    Step();
    AppEvents::SimulateHide(false);
    // Still the two from before: with the owner destroyed, its callback is not called again.
    EXPECT_EQ(hides.size(), 2u);

    // A failing init reports false; a next call can be made to throw once.
    AppEvents::Clear();
    auto* other = GameObject::Create("Other");
    AppEvents::SetInitSucceeds(false);
    // The hide callback may be left out.
    AppEvents::Init(*other, [&](bool ok) { inits.push_back(ok); }, nullptr);
    Step();
    EXPECT_EQ(inits, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AppEvents::IsInitialized());
    AppEvents::SetNextCallThrows();
    EXPECT_THROW(AppEvents::ActivateApp(), std::runtime_error);
    // The switch covers one call, so the same call now goes through.
    EXPECT_NO_THROW(AppEvents::ActivateApp());
}

TEST_F(RecorderTest, TrackingConsentIsAnsweredInALaterFrame) {
    auto* owner = GameObject::Create("Owner");
    std::vector<Analytics::TrackingAuthorizationStatus> answers;
    // Set before the request, which picks it up when it answers in the next frame.
    Analytics::SetTrackingAuthorizationAnswer(Analytics::TrackingAuthorizationStatus::Denied);
    Analytics::RequestTrackingAuthorization(*owner, [&](auto status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, (std::vector{Analytics::TrackingAuthorizationStatus::Denied}));
    Analytics::SetNextCallThrows();
    EXPECT_THROW(Analytics::Initialize(), std::runtime_error);
    // The throw comes before any change of state, so a failed Initialize does not count as
    // started.
    EXPECT_FALSE(Analytics::IsInitialized());
}

}  // namespace
