/*
 * Prepares an engine, a temporary store, a fixed clock and a backend address for the tests, with
 * two kinds of network behind them. The scripted kind answers after a set number of frames, so its
 * tests can count frames exactly. The other kind sends real HTTP to a fake server, so its tests
 * wait until traffic has been quiet for a while. Derived fixtures run the base SetUp before adding
 * their own parts. Tests then queue replies, store a record and build the controller, in that
 * order or a similar one, before they act.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "FakeBackend.h"
#include "NetStepper.h"
#include "PersistantKeys.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/BackendSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/RecordText.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/Player/QueuedRemoteSteps.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/task/Waits.h"

namespace BackendTests {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using Data::PlayerData;
using Engine::HttpOutcome;
using Engine::ScriptedTransport;

constexpr std::int64_t kSecond = Engine::DateTime::TicksPerSecond;
// Times are counted in ticks throughout, so tests can add and subtract hours directly, as in kNow
// - 5 * kHour.
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kNow = Engine::DateTime::UnixEpochTicks + 1'700'000'000LL * kSecond;

// A store on a temp folder with its manager, the clock at kNow, and BackendSettings registered
// in code with `BaseUrl()`.
class BackendTestBase : public TestSupport::EngineTest {
protected:
    // The clock is installed before the manager starts, so whatever reads the time from then on
    // sees kNow instead of the machine's time.
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        clock.SetUtcTicks(kNow);
        Engine::Time::SetClock(&clock);
        manager->Initialize("en");
    }
    // The controller goes first, while the store and the manager it was built over still exist.
    // The engine holds a bare pointer to the clock member, so that pointer is cleared before the
    // fixture is destroyed.
    void TearDown() override {
        controller.reset();
        Engine::Time::SetClock(nullptr);
        TestSupport::EngineTest::TearDown();
    }

    // An empty address is a valid setting for a test: requests are then not sent, which is how the
    // offline case is made.
    void RegisterBackend(const std::string& url) {
        settings.SetBackendUrlValue(url);
        settings.Initialize();
    }

    // Reads the text in the store and not the controller's copy, so a test sees what was really
    // saved. If no record can be read the result is a default PlayerData, so an empty token alone
    // does not prove that a record was written.
    PlayerData Stored() const {
        return Data::RecordText::Read<PlayerData>(store->GetString(PersistantKeys::LocalPlayer)).record.value_or(PlayerData{});
    }
    // Call it before MakeController, so that the record is in place when the controller
    // initialises.
    void StoreRecord(const PlayerData& record) { manager->SaveLocalPlayerRecord(record); }

    static PlayerData Record(const std::string& token, int version, int coin = 0) {
        PlayerData p;
        p.SetToken(token);
        p.SetVersion(version);
        p.SetCoin(coin);
        return p;
    }

    // A controller over queued steps, initialised (Instance, event fetch, version check).
    PlayerDataController& MakeController() {
        // May be called again within a test, as the ban table does. The assignment destroys the
        // old controller before the new one is initialised.
        controller = std::make_unique<PlayerDataController>(std::make_shared<QueuedRemoteSteps>());
        controller->Initialize();
        return *controller;
    }

    Engine::ManualClock clock;
    // The order of these members matters: the store needs the folder's path and the manager refers
    // to the store. They are destroyed in reverse, so nothing outlives what it refers to.
    TestSupport::StorageTempFolder temp;
    std::unique_ptr<Engine::PreferenceStore> store = std::make_unique<Engine::PreferenceStore>(temp.Path());
    std::unique_ptr<LocalPersistentDataManager> manager = std::make_unique<LocalPersistentDataManager>(*store);
    BackendSettings settings;
    std::unique_ptr<PlayerDataController> controller;
};

// The scenes and start-up an account change drives, as calls.
struct RecordingScenes : IAccountChangeScenes {
    int catches = 0, covers = 0, loads = 0, reruns = 0;
    // Switching one of these off makes the matching call return false, count nothing and leave its
    // callback unrun, as when that part of the scene is absent.
    bool hasLoadingPanel = true, hasTransition = true;
    void CatchScreensForNotDestroyWhenSceneTransfer() override { ++catches; }
    // The callback runs inside the call, so covering and loading take no frames of their own in a
    // test.
    bool RunAnimationTopToCenter(std::function<void()> onCovered) override {
        if (!hasLoadingPanel) return false;
        ++covers;
        onCovered();
        return true;
    }
    bool LoadInitScene(Engine::Component&, std::function<void()> onLoaded) override {
        if (!hasTransition) return false;
        ++loads;
        onLoaded();
        return true;
    }
    Engine::Task<void> RunStartupAgain() override { return Rerun(this); }
    // A static coroutine that receives the object as a parameter. The wait keeps the task open for
    // one frame, so a caller that does not await it would finish too early.
    static Engine::Task<void> Rerun(RecordingScenes* self) {
        ++self->reruns;
        co_await Engine::NextFrame();
    }
};

// Frame-exact: the scripted transport answers, and records every request.
class ScriptedBackendTest : public BackendTestBase {
protected:
    static constexpr const char* kBase = "https://backend.test/api/";
    // HttpClient takes ownership of the transport, and the bare pointer is kept for queuing
    // replies and reading requests. It must not be used once another transport has been installed.
    void SetUp() override {
        BackendTestBase::SetUp();
        auto t = std::make_unique<ScriptedTransport>();
        transport = t.get();
        Engine::HttpClient::SetTransport(std::move(t));
        RegisterBackend(kBase);
    }
    // The path is joined to the base address, so "login" answers the login request. An empty path
    // is passed on as an empty address, not as the bare base. By default the answer is a completed
    // one after one frame.
    void Reply(const std::string& path, long status, std::string text, int frames = 1,
               HttpOutcome outcome = HttpOutcome::Completed) {
        transport->AddReply(path.empty() ? std::string() : kBase + path, {frames, outcome, status, std::move(text)});
    }
    // Cuts off as many characters as the base address has, without comparing them, so the recorded
    // requests must all have gone to that base. A shorter address would make substr throw.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : transport->Requests()) out.push_back(r.url.substr(std::string(kBase).size()));
        return out;
    }
    ScriptedTransport* transport = nullptr;
};

// On the wire: the fake backend on a free port, the curl transport.
class FakeBackendTest : public BackendTestBase {
protected:
    // The server has to run before its address is read, because the port is not known until then.
    void SetUp() override {
        BackendTestBase::SetUp();
        ASSERT_TRUE(fake.Start());
        RegisterBackend(fake.BaseUrl());
        Engine::HttpClient::UseCurlTransport();
    }
    // Held answers are let go first, then the client is closed and then the server, so neither
    // side is stopped while an answer is still being held back.
    void TearDown() override {
        fake.ReleaseHolds();
        Engine::HttpClient::Shutdown();
        fake.Stop();
        BackendTestBase::TearDown();
    }
    // Frames until no request has been open for a few frames (a queue's next step starts a
    // frame after the last one ended).
    bool Settle(double wallSeconds = 10.0) {
        int idle = 0;
        return TestSupport::RunUntil(
            [&] {
                // One open request starts the count again: after three quiet checks and a busy
                // one, five more quiet checks are needed.
                idle = Engine::HttpClient::OpenCount() == 0 ? idle + 1 : 0;
                return idle >= 5;
            },
            wallSeconds);
    }
    TestSupport::FakeBackend fake;
};

// The whole game from its init scene on a temp data folder, against the fake backend over the
// real HTTP transport.
class WholeGameBackendTest : public TestSupport::EngineTest {
protected:
    // The address, the transport and the start-up options are all in place before the scenes are
    // registered, so the init scene finds them when it runs. The data folder is the temporary one.
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        ASSERT_TRUE(fake.Start());
        settings.SetBackendUrlValue(fake.BaseUrl());
        settings.Initialize();
        Engine::HttpClient::UseCurlTransport();
        Scenes::GameInitializer::SetOptions({temp.Path(), true});
        Scenes::RegisterScenes();
    }
    // The options are static and outlast the fixture, so they go back to their defaults once the
    // engine is down. Otherwise the next test would inherit the path of a deleted folder.
    void TearDown() override {
        fake.ReleaseHolds();
        Engine::HttpClient::Shutdown();
        fake.Stop();
        TestSupport::EngineTest::TearDown();
        Scenes::GameInitializer::SetOptions({});
    }

    // The menu is open and uncovered, start-up is not running again and nothing is in flight.
    static bool SettleOnMenu() {
        int idle = 0;
        return TestSupport::RunUntil(
            [&] {
                const auto* switcher = SceneSwitcher::Instance();
                const auto* applier = NewRemoteDataApplier::Instance();
                // The null checks stand before the uses because either singleton may be absent
                // while scenes change. One unsettled frame sets the count back to 0, so 70 settled
                // frames in a row are needed.
                const bool settled = Engine::SceneManager::GetActiveScene()->buildIndex() == Scenes::MenuSceneBuildIndex &&
                                     switcher && !switcher->IsSwitching() && applier && !applier->Applying() &&
                                     Engine::HttpClient::OpenCount() == 0;
                idle = settled ? idle + 1 : 0;
                return idle >= 70;  // past the uncover
            },
            30.0);
    }

    TestSupport::FakeBackend fake;
    BackendSettings settings;
    TestSupport::StorageTempFolder temp;
};

}  // namespace BackendTests
