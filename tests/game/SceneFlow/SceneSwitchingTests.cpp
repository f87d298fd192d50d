#include <string>
#include <vector>

#include "GameRunTest.h"
#include "Gameplay/GameplayInitializer.h"
#include "Scenes/GameScene.h"
#include "Scenes/LoadingPanelBuilder.h"
#include "Scenes/MenuScene.h"
#include "Services/SceneTransitionController.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/Panels/MainMenu/CharacterPanelDataGenerator.h"
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/content/ContentLoader.h"
#include "engine/services/CrashReporter.h"
#include "engine/ui/RectTransform.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Button.h"

using namespace TulverminkRemaster;
using Services::SceneTransitionController;

namespace {

// The persistent services scene changes stand on, over the run fixture: the transition
// controller, the loading screen, the menu scene and the game scene by their build indices.
class SceneSwitchingTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        prefs->SetTutorialCompleted();
        transitions = Engine::GameObject::Create("SceneTransitionController", Engine::SceneManager::PersistentScene())
                          ->AddComponent<SceneTransitionController>();
        transitions->Initialize();
        loading = Scenes::BuildLoadingPanel().panel;
        Scenes::RegisterMenuScene();
        Scenes::RegisterGameScene();
        // The menu's record makers, as start-up registers them.
        mainMenuGenerator.Initialize();
        characterGenerator.Initialize();
        started = 0;
        GameEvents::GameStarted.Subscribe([this] { ++started; });
    }
    int ActiveIndex() const { return Engine::SceneManager::GetActiveScene()->buildIndex(); }
    Engine::Button* Play() {
        auto* menu = Engine::FindObjectOfType<Scenes::MenuInitializer>();
        return menu ? menu->PlayButton() : nullptr;
    }
    UI::MainMenuPanelDataGenerator mainMenuGenerator;
    UI::CharacterPanelDataGenerator characterGenerator;
    SceneTransitionController* transitions = nullptr;
    UI::LoadingPanel* loading = nullptr;
    int started = 0;
};

TEST_F(SceneSwitchingTest, MenuAndGameLoadsCallBackOnTheirFrames) {
    // Menu: started and polled in C+2, allowed in C+6, done in C+10, called back in C+14.
    std::int64_t calledAt = -1;
    const std::int64_t c = Engine::Time::frameCount();
    Engine::Tasks::Run(*switcher, transitions->LoadMainMenu([&] { calledAt = Engine::Time::frameCount(); }));
    Step(20);
    EXPECT_EQ(calledAt - c, 14);
    EXPECT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex);

    // Game: started in C+2, allowed in C+3, loaded in C+4, where a ready map calls back at once.
    Maps();
    log.Clear();
    calledAt = -1;
    const std::int64_t g = Engine::Time::frameCount();
    Engine::Tasks::Run(*switcher, transitions->LoadGameScene([&] { calledAt = Engine::Time::frameCount(); }));
    Step(6);
    EXPECT_EQ(calledAt - g, 4);
    EXPECT_EQ(log.Count("SceneTransitionController.LoadGameScene() called"), 1);
    EXPECT_EQ(log.Count("SceneLoaded"), 1);
    EXPECT_EQ(log.Count("Waiting map ready: True"), 1);
    EXPECT_EQ(log.Count("Waiting map ready: False"), 0);
    EXPECT_EQ(ActiveIndex(), Scenes::GameSceneBuildIndex);
}

TEST_F(SceneSwitchingTest, AHeldLoadIsNeverActivated) {
    bool called = false;
    Engine::Tasks::Run(*switcher, transitions->LoadMainMenu([&] { called = true; }));
    Step(2);
    // The engine holds the one pending load this routine started.
    auto held = Engine::SceneManager::LoadSceneAsync(Scenes::MenuSceneBuildIndex);
    held->SetProgressForTest(0.89f);
    held->allowSceneActivation = false;
    Step(60);
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(called);
}

// The map wait: a failed map is loaded again; one never ready gives up after three reloads and the
// menu comes back, uncovered, with one report.
TEST_F(SceneSwitchingTest, TheGameSceneWaitsForTheMapWithinBounds) {
    struct Case {
        const char* name;
        int selectedMap;  // the player's selected map
        bool loadFirst;   // a load entry exists before the switch
        bool failFirst;   // that entry failed
        bool runStarts;
        int reloads;
    };
    const Case cases[] = {
        {"fails once", 9, true, true, true, 1},
        {"always fails", 10, true, true, false, 3},
        {"no entry", 9, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        prefs->SetTutorialCompleted();
        player->SelectMap(static_cast<NonConsumableItemID>(c.selectedMap));
        maps = Engine::GameObject::Create("MapManager", Engine::SceneManager::PersistentScene())
                   ->AddComponent<Services::MapManager>();
        maps->Initialize();
        if (c.loadFirst) maps->SetLoadedMap(static_cast<NonConsumableItemID>(c.selectedMap), {}, {});
        log.Clear();
        Engine::CrashReporter::Clear();
        switcher->SwitchToGameplay();
        Step(60 + 20 + 60);
        EXPECT_EQ(log.Count("Map failed to load"), c.reloads);
        EXPECT_EQ(started, c.runStarts ? 1 : 0);
        EXPECT_EQ(ActiveIndex(), c.runStarts ? Scenes::GameSceneBuildIndex : Scenes::MenuSceneBuildIndex);
        EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), c.runStarts ? 0u : 1u);
        if (!c.runStarts) EXPECT_EQ(log.Count("Map could not be loaded: Map_Viking"), 1);
        Step(60);
        EXPECT_FALSE(switcher->IsSwitching());
        if (!c.runStarts) EXPECT_NE(Play(), nullptr) << "the menu is back";
    }
}

// A double tap on Play makes one load and one start; a switch after the uncover has begun works,
// and twenty round trips leave no objects or subscribers behind.
TEST_F(SceneSwitchingTest, OneSwitchAtATimeAndRoundTripsLeaveNothingBehind) {
    Maps();
    switcher->SwitchToMainMenu();
    Step(60 + 20);
    ASSERT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex);
    ASSERT_NE(Play(), nullptr);
    log.Clear();

    // Two taps on Play in one frame, and another during the cover.
    Play()->onClick().Invoke();
    Play()->onClick().Invoke();
    Step(30);
    Play()->onClick().Invoke();
    // The go button starts once per filling of the main menu, so no later tap reaches the switcher.
    EXPECT_EQ(log.Count(Services::SceneSwitcher::kBusyMessage), 0);
    ASSERT_TRUE(StepUntil([&] { return !switcher->IsSwitching(); }, 2.0f));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(log.Count("SceneTransitionController.LoadGameScene() called"), 1);
    EXPECT_FALSE(switcher->IsSwitching()) << "the uncover has started";

    std::size_t objectsAfterFirst = 0;
    int subscribersAfterFirst = 0;
    for (int trip = 0; trip < 20; ++trip) {
        switcher->SwitchToMainMenu();
        Step(60 + 20);
        ASSERT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex) << trip;
        switcher->SwitchToGameplay();
        ASSERT_TRUE(StepUntil([&] { return !switcher->IsSwitching(); }, 2.0f)) << trip;
        ASSERT_EQ(ActiveIndex(), Scenes::GameSceneBuildIndex) << trip;
        Step(60);
        if (trip == 0) {
            objectsAfterFirst = Engine::Object::LiveCount();
            subscribersAfterFirst = GameEvents::GameStarted.SubscriberCount();
        }
    }
    EXPECT_EQ(started, 21);
    EXPECT_EQ(Engine::Object::LiveCount(), objectsAfterFirst);
    EXPECT_EQ(GameEvents::GameStarted.SubscriberCount(), subscribersAfterFirst);
}

}  // namespace

namespace {

// A run that cannot start (every skin fails to load) goes back to the menu, uncovered, with one
// report; the next Play works.
TEST_F(SceneSwitchingTest, ARunThatCannotStartReturnsToTheMenuAndTheNextPlayWorks) {
    const char* skins[] = {"skins/Tulvermink_Default", "skins/Tulvermink_Ninja", "skins/Tulvermink_Fire",
                           "skins/Viking_Default",     "skins/Viking_Wise",      "skins/Viking_Rabbit",
                           "skins/Vega_Default",       "skins/Vega_Heart"};
    Maps();
    switcher->SwitchToMainMenu();
    ASSERT_TRUE(StepUntil([&] { return !switcher->IsSwitching(); }, 3.0f));
    ASSERT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex);
    for (const char* skin : skins) Engine::ContentLoader::SetFails(skin, "broken skin");
    Engine::CrashReporter::Clear();

    Play()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return !switcher->IsSwitching(); }, 5.0f));
    EXPECT_EQ(ActiveIndex(), Scenes::MenuSceneBuildIndex);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), 1u);
    Step(60);
    const Engine::Transform* front = loading->transform()->Find("FrontPanel");
    EXPECT_LT(front->gameObject()->GetComponent<Engine::RectTransform>()->position().y, 0) << "uncovered";

    for (const char* skin : skins) Engine::ContentLoader::SetFails(skin, "");
    ASSERT_NE(Play(), nullptr);
    Play()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return !switcher->IsSwitching(); }, 5.0f));
    EXPECT_EQ(ActiveIndex(), Scenes::GameSceneBuildIndex);
    EXPECT_EQ(started, 1);
}

}  // namespace
