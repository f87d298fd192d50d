/*
 * Runs the whole game against a fake backend and changes the account while it is live, once by
 * logging out and once by logging in to another account. The test settles on the menu, notes the
 * start-up object, the player controller and the subscriber counts, then makes the change and
 * waits for start-up to run again. Afterwards the persistent objects must be the same single ones
 * with no added subscriptions, while the player controller must be a new one that holds the new
 * record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "General/SingletonRule.h"
#include "EngineTest.h"
#include "FakeBackend.h"
#include "BackendTestFixture.h"
#include "GameEvents.h"
#include "NetStepper.h"
#include "Scenes/GameScene.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/BackendSettings.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/localization/Localization.h"
#include "engine/net/HttpClient.h"

namespace BackendTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;

// The whole game from the init scene, against the fake backend: an account change covers the
// menu, reloads the init scene and runs start-up again on the same services.
class AccountChangeSceneTest : public WholeGameBackendTest {
protected:
    // Every process-wide event a service could subscribe to at start-up.
    static std::vector<int> SubscriberCounts() {
        // The order is fixed, so two snapshots compare place by place; a service that subscribed
        // again on the re-run would raise one of the numbers.
        return {UI::LanguageSelectPanel::LocalChanged.SubscriberCount(),
                Engine::Localization::SelectedLocaleChanged.SubscriberCount(),
                GameEvents::GameContinuedAfterDead.SubscriberCount(),
                GameEvents::GameStarted.SubscriberCount(),
                GameEvents::MoneySpend.SubscriberCount(),
                GameEvents::AdWatched.SubscriberCount(),
                GameEvents::GameEnded.SubscriberCount()};
    }

    static bool UserNamePopupOpen() {
        const UI::SetUserNamePanel* popup = UI::GlobalUIManager::Instance()->GetSetUserNamePanel();
        // A popup that has not been made yet counts as closed. The manager itself must exist, so
        // call this only after start-up.
        return popup && popup->gameObject()->activeInHierarchy();
    }
};

struct AccountChangeCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // Makes the account change on the live applier; returns the token the new record must hold.
    std::function<std::string(TestSupport::FakeBackend&, NewRemoteDataApplier&)> change;
    int coins;
    // How many /getuser requests the re-run makes: none after a logout, which leaves an empty
    // token, and one with an account's token.
    int versionChecks;
    bool userNamePopup;
};

class AccountChangeSceneCaseTest : public AccountChangeSceneTest,
                                   public ::testing::WithParamInterface<AccountChangeCase> {};

TEST_P(AccountChangeSceneCaseTest, AnAccountChangeRunsStartUpOnceMoreWithTheNewRecord) {
    const AccountChangeCase& c = GetParam();
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    ASSERT_TRUE(SettleOnMenu());
    Scenes::GameInitializer* startup = Scenes::GameInitializer::Instance();
    ASSERT_NE(startup, nullptr);
    PlayerDataController* first = PlayerDataController::Instance();
    ASSERT_NE(first, nullptr);
    // Gives the old record coins that neither case expects, so any carried over would show against
    // the 0 or 77 checked at the end.
    first->AddCoin(40);
    // Lets whatever the added coins set off come to rest before the counts are taken and the
    // request log is emptied.
    ASSERT_TRUE(SettleOnMenu());
    EXPECT_TRUE(UserNamePopupOpen());
    const std::vector<int> subscribers = SubscriberCounts();
    // From here the log holds only the requests of the account change and the re-run, which the
    // path counts below rely on.
    fake.ClearLog();

    const std::string token = c.change(fake, *NewRemoteDataApplier::Instance());
    // The change is not finished when the call returns; it goes on over later frames.
    ASSERT_TRUE(NewRemoteDataApplier::Instance()->Applying());
    // Start-up has run again in the reloaded init scene, which holds no second copy of a service.
    ASSERT_TRUE(TestSupport::RunUntil([] { return !NewRemoteDataApplier::Instance()->Applying(); }, 30.0));
    // Applying ends while the init scene is still active, so duplicates brought in by its reload
    // can be looked for before the menu replaces it.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->buildIndex(), Scenes::InitSceneBuildIndex);
    EXPECT_EQ(Engine::FindObjectsOfType<SceneSwitcher>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<UI::LoadingPanel>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<MapManager>(true).size(), 1u);
    ASSERT_TRUE(SettleOnMenu());

    // Start-up ran once more, on the same persistent objects.
    EXPECT_EQ(fake.CountPath("/userbaninfo"), 1);
    EXPECT_EQ(fake.CountPath("/getuser"), c.versionChecks);
    // The address is compared, so a start-up object rebuilt in the same state would still fail.
    EXPECT_EQ(Scenes::GameInitializer::Instance(), startup);
    EXPECT_TRUE(startup->Completed());
    EXPECT_EQ(Engine::FindObjectsOfType<SceneSwitcher>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<UI::LoadingPanel>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<UI::GlobalUIManager>(true).size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<NewRemoteDataApplier>(true).size(), 1u);
    EXPECT_NE(Engine::FindObjectOfType<Scenes::MenuInitializer>(), nullptr);
    EXPECT_EQ(SubscriberCounts(), subscribers);

    // The new record, read back through the store the change wrote.
    PlayerDataController* now = PlayerDataController::Instance();
    ASSERT_NE(now, nullptr);
    // Only the old address is compared; the object behind it is not touched after the change.
    EXPECT_NE(now, first);
    EXPECT_EQ(now, startup->Player());
    EXPECT_EQ(now->GetToken(), token);
    EXPECT_EQ(now->GetCoin(), c.coins);
    EXPECT_EQ(UserNamePopupOpen(), c.userNamePopup);
    // The only error: the re-run's ad service is refused, and the first one goes on.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AccountChangeSceneCaseTest,
    ::testing::Values(
        AccountChangeCase{"Logout",
                          [](TestSupport::FakeBackend&, NewRemoteDataApplier& applier) {
                              // An empty token with an empty record is what logging out means
                              // here; having no user name, it brings the name popup back.
                              applier.ApplyNewPlayerData("", PlayerDataController::GetNewEmptyPlayerData());
                              return std::string();
                          },
                          0, 0, true},
        AccountChangeCase{"AnotherAccountsLogin",
                          [](TestSupport::FakeBackend& backend, NewRemoteDataApplier& applier) {
                              // The account is created on the backend first, so that the re-run's
                              // requests with this token find it. The record applied locally has
                              // the same user name and version 3, and its 77 coins are what must
                              // be read back.
                              const std::string token = backend.CreateAccount("b@b.c", "pw", "otherrunner", 3);
                              Data::GetUserResData other;
                              other.SetVersion(3);
                              other.SetCoin(77);
                              other.SetUsername("otherrunner");
                              applier.ApplyNewPlayerData(token, std::optional<Data::GetUserResData>{other});
                              return token;
                          },
                          77, 1, false}),
    [](const ::testing::TestParamInfo<AccountChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BackendTests
