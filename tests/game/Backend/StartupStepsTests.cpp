/*
 * Runs the game's start-up against a fake backend and follows the account steps through a logout.
 * The backend address is set before the start-up begins, and Settle lets requests finish before a
 * count is read. The fake's request counts and the current controller then show which steps ran
 * again.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "FakeBackend.h"
#include "NetStepper.h"
#include "Scenes/RunStartup.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "Services/Account/UserBanControl.h"
#include "Services/BackendSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "StorageTempFolder.h"
#include "engine/net/HttpClient.h"

namespace BackendTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;

// The account steps of start-up as RunStartup runs them, against the fake backend.
class StartupStepsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        ASSERT_TRUE(fake.Start());
        settings.SetBackendUrlValue(fake.BaseUrl());
        settings.Initialize();
    }
    void TearDown() override {
        // The start-up goes first so that it can open no further request, then the client is shut
        // down, and the backend they talk to stops last.
        startup.reset();
        Engine::HttpClient::Shutdown();
        fake.Stop();
        TestSupport::EngineTest::TearDown();
    }
    // A finished request may be followed by the next queued one a little later, so one idle look
    // proves little. Five in a row are needed, and an open request sets the count back to 0.
    bool Settle() {
        int idle = 0;
        return TestSupport::RunUntil([&] {
            idle = Engine::HttpClient::OpenCount() == 0 ? idle + 1 : 0;
            return idle >= 5;
        });
    }

    TestSupport::FakeBackend fake;
    BackendSettings settings;
    TestSupport::StorageTempFolder temp;
    std::unique_ptr<Scenes::RunStartup> startup = std::make_unique<Scenes::RunStartup>();
};

TEST_F(StartupStepsTest, ALogoutRunsTheAccountStepsOnceWithAFreshGuestRecord) {
    std::string error;
    ASSERT_TRUE(startup->Start(temp.Path(), error, true)) << error;
    ASSERT_TRUE(Settle());
    ASSERT_NE(NewRemoteDataApplier::Instance(), nullptr);
    ASSERT_NE(UserBanControl::Instance(), nullptr);
    ASSERT_NE(SignInService::Instance(), nullptr);
    EXPECT_EQ(fake.CountPath("/userbaninfo"), 1);
    EXPECT_EQ(fake.CountPath("/getuser"), 0);  // a guest is never compared

    const std::string token = fake.CreateAccount("a@b.c", "pw", "runner", 0);
    PlayerDataController* first = startup->Player();
    first->SetToken(token);
    first->AddCoin(40);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.FindAccount(token)->user["coin"], 40);

    NewRemoteDataApplier::Instance()->ApplyNewPlayerData("", PlayerDataController::GetNewEmptyPlayerData());
    ASSERT_TRUE(Settle());
    // `first` is compared as an address and not read through, since the controller it pointed to
    // has been replaced.
    EXPECT_NE(startup->Player(), first);
    EXPECT_EQ(PlayerDataController::Instance(), startup->Player());
    EXPECT_EQ(startup->Player()->GetToken(), "");
    EXPECT_EQ(startup->Player()->GetCoin(), 0);
    // The logout brings one more ban check, 1 + 1 = 2, but no version check, because the new
    // record has no token.
    EXPECT_EQ(fake.CountPath("/userbaninfo"), 2);
    EXPECT_EQ(fake.CountPath("/getuser"), 0);
    EXPECT_FALSE(NewRemoteDataApplier::Instance()->Applying());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace BackendTests
