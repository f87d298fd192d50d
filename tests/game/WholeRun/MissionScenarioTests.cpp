#include <functional>
#include <string>
#include <vector>

#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/SectionController.h"
#include "PanelTestSupport.h"
#include "Scenes/TasksPanelBuilder.h"
#include "Services/Tasks/TaskManager.h"
#include "UI/Panels/MainMenu/TaskComponent.h"
#include "UI/Panels/MainMenu/TasksPanel.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "Scenes/InitScene.h"
#include "Services/Admob/AdmobService.h"
#include "UI/Panels/ContinuePanel.h"
#include "WholeRunTest.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace WholeRunTests {
namespace {

using namespace TulverminkRemaster;
using Engine::KeyCode;
using Services::Tasks::TaskManager;

// Missions on a fresh data folder through the game as it starts: the first launch's list, the
// tutorial run, a claim in the tasks panel, and a second process on the same folder.
class MissionScenarioTest : public TestSupport::WholeRunTest {
protected:
    static std::string LiveList() {
        std::string text;
        TaskManager::WriteTasks(TaskManager::Instance()->Tasks(), text);
        return text;
    }
    std::string StoredList() const {
        if (!Services::LocalPersistentDataManager::Instance()->Flush()) throw std::runtime_error("no flush");
        Engine::PreferenceStore fresh(temp->Path());
        return fresh.GetString(PersistantKeys::Tasks);
    }
    bool Waiting() const { return scene.gameManager->IsTutorialStepWaiting(); }

    // The five moves the tutorial asks for, each once its step waits.
    void PlayTheTutorial() {
        const std::vector<std::function<void()>> moves = {
            [&] { SwipeNow({-80, 0}); }, [&] { Press(KeyCode::D); }, [&] { SwipeNow({0, 80}); },
            [&] { Press(KeyCode::S); },
            [&] {
                const std::int64_t f = Engine::Time::frameCount() + 1;
                const Engine::Vector2 at{540, 700};
                input.TouchDown(f, at).TouchUp(f + 1, at).TouchDown(f + 3, at).TouchUp(f + 4, at);
                Step(4);
            }};
        for (const auto& move : moves) {
            ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 10));
            move();
            Step(3);
        }
    }

    // The tasks panel on a canvas of its own over the run, as the menu would show it.
    UI::TasksPanel* OpenTasksPanel() {
        Engine::RectTransform* canvas = Engine::RectTransform::CreateObject("TasksCanvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(60);
        auto* manager = canvas->gameObject()->AddComponent<UI::MenuUIManager>();
        const TestSupport::ManagerParents parents = TestSupport::MakeManagerParents(*manager, canvas);
        manager->Initialize();
        UI::TasksPanel* panel = Scenes::BuildTasksPanel(*parents.inactivePanels);
        manager->InitializePanel<UI::TasksPanelData>(*panel, {});
        manager->ShowPanelToTop(*panel, UI::TasksPanelDataGenerator::Instance()->GenerateData(), {}, true);
        Step();
        return panel;
    }
};

TEST_F(MissionScenarioTest, MissionsLiveThroughTheTutorialRunAClaimAndASecondProcess) {
    StartServices(/*tutorialDone=*/false, 0);
    ASSERT_NE(TaskManager::Instance(), nullptr);
    const auto& tasks = TaskManager::Instance()->Tasks();
    // The first launch's three missions under the tests' seed: two ads, 25 crouches, 200 without a jump.
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(LiveList(),
              "{\"tasks\":[{\"taskType\":8,\"taskProgress\":0,\"taskTarget\":2,\"isTaskCompleted\":false,"
              "\"awardAmount\":100},{\"taskType\":3,\"taskProgress\":0,\"taskTarget\":25,\"isTaskCompleted\":false,"
              "\"awardAmount\":100},{\"taskType\":4,\"taskProgress\":0,\"taskTarget\":200,\"isTaskCompleted\":false,"
              "\"awardAmount\":2}]}");
    EXPECT_EQ(StoredList(), LiveList());

    // The tutorial run: its crouch counts, its jump fails the score mission for this process.
    StartRun();
    ASSERT_TRUE(scene.sections->TutorialSectionsLaid());
    ASSERT_NO_FATAL_FAILURE(PlayTheTutorial());
    EXPECT_EQ(tasks[1]->TaskProgress(), 1);
    EXPECT_EQ(StoredList(), LiveList());

    // The next run dies at a barrier twice and takes the ad each time: the ad mission completes.
    UseTestMap(Section(8, ObstacleEntry(1, "templates/obstacles/Barrier.json", 1, 30)));
    StartNextRun();
    Step(20);
    Swipe({80, 0});
    auto* startup = Scenes::GameInitializer::Instance();
    startup->Ads()->SetRewardedAdReady(true);
    for (int continues = 0; continues < 2; ++continues) {
        ASSERT_TRUE(StepUntil([&] { return ContinueOffered(); }, 15));
        ASSERT_TRUE(Click(UI::ContinuePanel::Instance()->ContinueWithAdButton()));
        startup->Ads()->CloseAd();
        ASSERT_TRUE(StepUntil([&] { return !IsOpen(UI::ContinuePanel::Instance()); }, 3));
    }
    ASSERT_TRUE(tasks[0]->IsTaskCompleted());
    EXPECT_EQ(StoredList(), LiveList());

    // The tasks panel lists it first; its claim pays and a new mission takes its place.
    UI::TasksPanel* panel = OpenTasksPanel();
    ASSERT_EQ(panel->Rows().size(), 3u);
    EXPECT_EQ(panel->Rows()[0]->GoalText()->text(), "2");
    const int coins = player->GetCoin();
    ASSERT_TRUE(Click(panel->Rows()[0]->ClaimButton()));
    EXPECT_EQ(player->GetCoin(), coins + 100);
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_FALSE(TaskManager::Instance()->AnyTaskCompleted());
    EXPECT_EQ(static_cast<int>(tasks[0]->TaskType()), 3);
    EXPECT_EQ(tasks[0]->TaskIndex(), 0);
    const std::string claimed = LiveList();
    EXPECT_EQ(StoredList(), claimed);
    Step();
    EXPECT_EQ(panel->Rows().size(), 3u);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});

    // A second process on the same folder reads the same missions and balance back.
    const int balance = player->GetCoin();
    player.reset();
    remoteSteps.reset();
    Engine::Application::ResetForTests();
    ClearGameEvents();
    Gameplay::Character::CharacterEvents::ResetActions();
    Engine::Input::SetSource(&input);
    Engine::Time::SetClock(&clock);
    StartServices(/*tutorialDone=*/true, 0);
    ASSERT_NE(TaskManager::Instance(), nullptr);
    EXPECT_EQ(LiveList(), claimed);
    EXPECT_EQ(player->GetCoin(), balance);
}

}  // namespace
}  // namespace WholeRunTests
