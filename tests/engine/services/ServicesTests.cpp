/*
 * Checks the in-memory records kept by the analytics and crash reporting services. Both hold their
 * state statically, so entries pile up across calls until an engine reset clears them. Analytics
 * also has a switch that makes sends throw, which lets a test drive the failure path of calling
 * code.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Application.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReporter.h"

using Engine::Analytics;
using Engine::CrashReporter;
using TestSupport::EngineTest;

namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, DesignEventsAreKeptInSendOrderWithTheirValues) {
    Analytics::SendDesignEvent(":GameStarted");
    Analytics::SendDesignEvent(":GameEnded", 1234);
    Analytics::SendDesignEvent("BuyMap:Map_Viking");
    Analytics::SendDesignEvent(":GameEnded", 0);

    // An event sent without a value must stay distinct from one sent with 0, so the value is
    // optional.
    const std::vector<Analytics::DesignEvent> expected = {
        {":GameStarted", std::nullopt},
        {":GameEnded", 1234.0},
        {"BuyMap:Map_Viking", std::nullopt},
        // A value of 0 is still a value.
        {":GameEnded", 0.0},
    };
    EXPECT_EQ(Analytics::DesignEvents(), expected);
}

TEST_F(ServicesTest, FailingSendsThrowAndKeepNothingUntilSwitchedBack) {
    Analytics::SendDesignEvent("before");
    Analytics::SetSendsFail(true);
    // Both forms of the call, with and without a value, must throw before anything is recorded.
    // Only "before" and "after" remain, in that order.
    EXPECT_THROW(Analytics::SendDesignEvent("lost"), std::runtime_error);
    EXPECT_THROW(Analytics::SendDesignEvent("lost", 5), std::runtime_error);
    Analytics::SetSendsFail(false);
    Analytics::SendDesignEvent("after", 2);

    ASSERT_EQ(Analytics::DesignEvents().size(), 2u);
    EXPECT_EQ(Analytics::DesignEvents()[0].name, "before");
    EXPECT_EQ(Analytics::DesignEvents()[1], (Analytics::DesignEvent{"after", 2.0}));
}

TEST_F(ServicesTest, NonFatalReportsAreKeptInOrder) {
    CrashReporter::RecordNonFatal("GlobalData is null in ContinuePanelDataGenerator");
    CrashReporter::RecordNonFatal("GameManager is null in ContinuePanelDataGenerator");
    EXPECT_EQ(CrashReporter::NonFatalReports(),
              (std::vector<std::string>{"GlobalData is null in ContinuePanelDataGenerator",
                                        "GameManager is null in ContinuePanelDataGenerator"}));
}

TEST_F(ServicesTest, AResetBetweenTestsClearsRecordsAndTheFailSwitch) {
    Analytics::SendDesignEvent("kept");
    Analytics::SetSendsFail(true);
    CrashReporter::RecordNonFatal("report");

    // The fail switch is left on deliberately, because the reset has to turn it off as well as
    // empty the lists.
    Engine::Application::ResetForTests();

    EXPECT_TRUE(Analytics::DesignEvents().empty());
    EXPECT_FALSE(Analytics::SendsFail());
    EXPECT_TRUE(CrashReporter::NonFatalReports().empty());
    // A real send shows that the cleared switch takes effect, beyond what the getter reports.
    EXPECT_NO_THROW(Analytics::SendDesignEvent("sent"));
}

}  // namespace
