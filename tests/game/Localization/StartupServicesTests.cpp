/*
 * Starts the crash reporter, analytics and app events against a temporary folder and checks their
 * state, log lines and recorded files. The fixture supplies a root object and redirects the data
 * folder before a test starts a service. Several checks come in pairs around one Step, because a
 * service may finish its start on a later frame than the call that began it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Services/Startup/AnalyticsInitializer.h"
#include "Services/Startup/CrashReporterStartup.h"
#include "Services/Startup/FacebookAppInitializer.h"
#include "StorageTempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppEvents.h"
#include "engine/services/CrashReporter.h"

using namespace TulverminkRemaster::Services;
using Engine::Analytics;
using Engine::AppEvents;
using Engine::CrashReporter;

namespace {

class StartupServicesTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Engine::GameObject::Create("GameInitializer");
        CrashReporterStartup::UseDataFolder(folder.Path());
    }
    // Counts the records of one telemetry file. A file that does not exist gives 0, because
    // getline fails at once on a stream that did not open.
    int Lines(const std::string& file) const {
        std::ifstream in(folder.Path() / "telemetry" / file);
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    TestSupport::StorageTempFolder folder;
    Engine::GameObject* root = nullptr;
};

TEST_F(StartupServicesTest, TheCrashReporterReportsCaughtErrorsOnceItsDependenciesAreThere) {
    CrashReporterStartup::Start(*root);
    // Start alone does not finish the job: the flag is still false here and turns true after the
    // Step below.
    EXPECT_FALSE(CrashReporter::ReportUncaughtExceptionsAsFatal());
    Step();
    EXPECT_TRUE(CrashReporter::ReportUncaughtExceptionsAsFatal());
    EXPECT_EQ(log.Count("Crash reporter ready (local recorder)"), 1);
    EXPECT_EQ(Lines("crash-reports.jsonl"), 1);

    // Puts the reporter back before the second start; without it the flag would still be true from
    // the first one and the check for false would fail.
    CrashReporter::Clear();
    CrashReporter::SetDependencyStatus(CrashReporter::DependencyStatus::UnavailableUpdating);
    CrashReporterStartup::Start(*root);
    Step();
    EXPECT_FALSE(CrashReporter::ReportUncaughtExceptionsAsFatal());
    EXPECT_EQ(log.Count("Crash reporter dependencies not available: UnavailableUpdating"), 1);

    // A start that throws is swallowed.
    CrashReporter::SetNextCallThrows();
    EXPECT_NO_THROW(CrashReporterStartup::Start(*root));
    Step();
}

TEST_F(StartupServicesTest, AnalyticsStartsAtOnceOnTheDesktopAndAfterConsentOnAnIPhone) {
    auto* initializer = root->AddComponent<AnalyticsInitializer>();
    initializer->InitializeAnalytics();
    EXPECT_TRUE(Analytics::IsInitialized());
    // The desktop start is complete inside the call, with no Step, and leaves one record.
    EXPECT_EQ(Lines("analytics.jsonl"), 1);

    // The answer decides nothing but the moment: even Denied and Restricted end with analytics
    // initialized, one Step after the request.
    for (auto status : {Analytics::TrackingAuthorizationStatus::NotDetermined, Analytics::TrackingAuthorizationStatus::Restricted,
                        Analytics::TrackingAuthorizationStatus::Denied, Analytics::TrackingAuthorizationStatus::Authorized}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Drops the initialized state left by the desktop start or the previous pass, which would
        // otherwise break the check for false below.
        Analytics::Clear();
        Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::IPhonePlayer);
        Analytics::SetTrackingAuthorizationAnswer(status);
        initializer->InitializeAnalytics();
        EXPECT_FALSE(Analytics::IsInitialized());
        Step();
        EXPECT_TRUE(Analytics::IsInitialized());
    }
    Analytics::SetNextCallThrows();
    // Back on the desktop the start runs inside the call, so the armed exception is met there and
    // not in a later frame.
    Engine::Application::SetPlatformForTests(Engine::RuntimePlatform::Desktop);
    EXPECT_NO_THROW(initializer->InitializeAnalytics());
}

TEST_F(StartupServicesTest, AppEventsInitialiseOnceAndTheirOverlayStopsTime) {
    auto* initializer = root->AddComponent<FacebookAppInitializer>();
    initializer->Initialize();
    Step();
    EXPECT_EQ(log.Count("App events SDK initialised"), 1);
    EXPECT_EQ(AppEvents::RecordedKinds(), (std::vector<std::string>{"init", "activate"}));
    initializer->Initialize();  // a re-run only reports the activation
    EXPECT_EQ(AppEvents::InitCount(), 1);
    // Two records from the first run, init and activate, plus the single activation of the second
    // make 3.
    EXPECT_EQ(Lines("app-events.jsonl"), 3);

    // The argument tells whether the game is visible: false stops time, true lets it run again.
    AppEvents::SimulateHide(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    AppEvents::SimulateHide(true);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // After Clear the initializer tries a full init again instead of only reporting an activation,
    // and this time it is told to fail.
    AppEvents::Clear();
    AppEvents::SetInitSucceeds(false);
    initializer->Initialize();
    Step();
    EXPECT_EQ(log.Count("App events SDK failed to initialise"), 1);
}

}  // namespace
