/*
 * Starts the game from its init scene in a temporary folder and checks, once the menu scene is
 * active, what start-up has left registered: the panel data generators, the link settings and the
 * local sign-in mode. The fixture sets the start-up options before the test loads a scene. The
 * test ends with a local sign-in, whose id file must appear in that same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTest.h"
#include "NetStepper.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/LinkSettings.h"
#include "StorageTempFolder.h"
#include "UI/Panels/LanguageSelectPanelDataGenerator.h"
#include "UI/Panels/LoginPanelDataGenerator.h"
#include "UI/Panels/SettingsPanelDataGenerator.h"
#include "UI/Panels/SignInPanelDataGenerator.h"
#include "UI/Panels/UseNewPlayerDataPanelDataGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/GameServiceSignIn.h"

namespace AccountPanelsTests {
namespace {

using namespace TulverminkRemaster;

// The game from its init scene, offline: start-up registers what the account popups need.
class StartupWiringTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        Scenes::GameInitializer::SetOptions({temp.Path(), true});
        Scenes::RegisterScenes();
    }
    void TearDown() override {
        TestSupport::EngineTest::TearDown();
        // The options are static and outlive the fixture, while the folder they name is a member
        // of it, so defaults go back in before the next test.
        Scenes::GameInitializer::SetOptions({});
    }
    TestSupport::StorageTempFolder temp;
};

TEST_F(StartupWiringTest, StartUpRegistersTheGeneratorsLinksAndGameServiceMode) {
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    // Everything below reads what start-up registered, so the test stops here if the menu never
    // becomes active.
    ASSERT_TRUE(TestSupport::RunUntil(
        [] { return Engine::SceneManager::GetActiveScene()->buildIndex() == Scenes::MenuSceneBuildIndex; }, 30.0));
    EXPECT_NE(UI::UseNewPlayerDataPanelDataGenerator::Instance(), nullptr);
    EXPECT_NE(UI::SettingsPanelDataGenerator::Instance(), nullptr);
    EXPECT_NE(UI::LanguageSelectPanelDataGenerator::Instance(), nullptr);
    EXPECT_NE(UI::LoginPanelDataGenerator::Instance(), nullptr);
    EXPECT_NE(UI::SignInPanelDataGenerator::Instance(), nullptr);
    EXPECT_NE(Services::LinkSettings::TryInstance(), nullptr);
    ASSERT_EQ(Engine::GameServiceSignIn::CurrentMode(), Engine::GameServiceSignIn::Mode::Local);

    // The local id is kept in the game's own data folder.
    std::optional<Engine::GameServiceSignIn::Status> answer;
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    Engine::GameServiceSignIn::Authenticate(*owner, [&](Engine::GameServiceSignIn::Status s) { answer = s; });
    Step(2);
    // An optional that is still empty never equals Success, so a callback that has not come within
    // the two steps fails here too.
    EXPECT_EQ(answer, Engine::GameServiceSignIn::Status::Success);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / Engine::GameServiceSignIn::IdFileName));
}

}  // namespace
}  // namespace AccountPanelsTests
