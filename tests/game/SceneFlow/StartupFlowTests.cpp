#include "EngineTest.h"
#include "GameEvents.h"
#include "Scenes/GameScene.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/SceneSwitcher.h"
#include "StorageTempFolder.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/CrashReporter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace TulverminkRemaster;

namespace {

class StartupFlowTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameEvents::GameStarted.Clear();
        Scenes::GameInitializer::SetOptions({temp.Path(), true});
        Scenes::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameEvents::GameStarted.Clear();
        Scenes::GameInitializer::SetOptions({});
    }
    static int ActiveIndex() { return Engine::SceneManager::GetActiveScene()->buildIndex(); }
    static bool Covered() {
        const Engine::Transform* front = UI::LoadingPanel::Instance()->transform()->Find("FrontPanel");
        return front->gameObject()->GetComponent<Engine::RectTransform>()->position().y > -1000;
    }

    TestSupport::StorageTempFolder temp;
};

// Index 0 plays the splash covered, opens the menu and uncovers it; Play starts a run.
TEST_F(StartupFlowTest, TheInitSceneLeadsToTheMenuAndPlayStartsARun) {
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    Step();
    ASSERT_EQ(ActiveIndex(), Scenes::InitSceneBuildIndex);
    Step();
    auto* init = Scenes::GameInitializer::Instance();
    ASSERT_NE(init, nullptr);
    EXPECT_TRUE(init->Completed());
    EXPECT_TRUE(Covered());
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), 0u);

    Step(120 + 14);
    ASSERT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex);
    Step(60);
    EXPECT_FALSE(Covered());
    // The user-name popup opened during the load survives it.
    ASSERT_NE(UI::GlobalUIManager::Instance(), nullptr);

    int started = 0;
    GameEvents::GameStarted.Subscribe([&] { ++started; });
    auto* menu = Engine::FindObjectOfType<Scenes::MenuInitializer>();
    ASSERT_NE(menu, nullptr);
    menu->PlayButton()->onClick().Invoke();
    menu->PlayButton()->onClick().Invoke();
    for (int i = 0; i < 180 && Services::SceneSwitcher::Instance()->IsSwitching(); ++i) Step();
    EXPECT_EQ(ActiveIndex(), Scenes::GameSceneBuildIndex);
    EXPECT_EQ(started, 1);
    Step(60);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
