#include <functional>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/SectionController.h"
#include "PanelTestSupport.h"
#include "Scenes/TasksPanelBuilder.h"
#include "Services/Tasks/TaskManager.h"
#include "UI/Components/GoButton.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/MainMenu/CharacterPanel.h"
#include "UI/Panels/MainMenu/MainMenuPanel.h"
#include "UI/Panels/MainMenu/TaskComponent.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/FindObjects.h"
#include "UI/Panels/MainMenu/TasksPanel.h"
#include "UI/Panels/MainMenu/TasksPanelDataGenerator.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "Scenes/InitScene.h"
#include "Services/Admob/AdmobService.h"
#include "UI/Panels/ContinuePanel.h"
#include "WholeRunTest.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace WholeRunTests {
namespace {

using namespace TulverminkRemaster;
using Engine::KeyCode;
using Services::Tasks::TaskManager;
using TulverminkRemaster::NonConsumableItemID;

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

    static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static UI::MainMenuPanel& MainMenu() {
        UI::MainMenuPanel* menu = UI::MainMenuPanel::Instance();
        if (!menu) throw std::runtime_error("there is no main menu");
        return *menu;
    }
    static UI::MenuUIManager& MenuManager() {
        UI::MenuUIManager* manager = UI::MenuUIManager::Instance();
        if (!manager) throw std::runtime_error("there is no menu manager");
        return *manager;
    }
    // The shown style's button of a purchase button, as a player sees it.
    static Engine::Button* PayButton(UI::PurchaseButton* purchase) {
        if (!purchase) return nullptr;
        for (Engine::Button* b : purchase->gameObject()->GetComponentsInChildren<Engine::Button>(false))
            if (b->gameObject()->activeInHierarchy()) return b;
        return nullptr;
    }
    // The characters panel's skin tile `index` of the shown family, in row order.
    static Engine::Button* SkinTile(int index) {
        Engine::Transform* row = MenuManager().GetCharacterPanel()->CharacterSkinButtonParent();
        int seen = 0;
        for (int i = 0; i < row->childCount(); ++i) {
            Engine::GameObject* tile = row->GetChild(i)->gameObject();
            if (!tile->IsMarkedForDestroy() && seen++ == index) return tile->GetComponent<Engine::Button>();
        }
        return nullptr;
    }

    // The first launch asks the guest for a name over the menu; the player types one and applies.
    void NameThePlayer(const std::string& name) {
        UI::SetUserNamePanel* popup = UI::GlobalUIManager::Instance()->GetSetUserNamePanel();
        ASSERT_TRUE(Shown(popup));
        popup->UserNameInputField()->SetText(name);
        ASSERT_TRUE(Click(popup->ApplyButton()));
        Step(60);
        ASSERT_FALSE(Shown(popup));
    }

    // The menu's go button, as the first launch's player taps it: the selected map, then the run.
    void TapGo() {
        scene = {};
        auto* initializer = Engine::FindObjectOfType<Scenes::MenuInitializer>();
        ASSERT_NE(initializer, nullptr);
        ASSERT_TRUE(Click(initializer->PlayButton()));
        ASSERT_TRUE(StepUntil([&] { return !Switcher().IsSwitching() && scene.gameManager; }, 10));
    }
    // Back to the menu scene, its movements ended.
    void ReturnToTheMenu() {
        Switcher().SwitchToMainMenu();
        ASSERT_TRUE(StepUntil(
            [] { return !Switcher().IsSwitching() && Engine::FindObjectOfType<Scenes::MenuInitializer>(); }, 10));
        Step(120);
    }
};

TEST_F(MissionScenarioTest, MissionsAndPurchasesLiveThroughTheTutorialRunTheMenuAndASecondProcess) {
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

    // The first menu is in tutorial mode once its movements end: the hint and the go button, no
    // money bar, no other way out.
    Step(120);
    EXPECT_FALSE(MainMenu().Data().IsTutorialCompleted);
    EXPECT_TRUE(Shown(MainMenu().TutorialPanelTransform()->gameObject()));
    EXPECT_TRUE(Shown(MainMenu().GetGoButton()));
    EXPECT_FALSE(Shown(MainMenu().TasksButton()));
    EXPECT_FALSE(Shown(UI::MoneyPanel::Instance()));

    // The tutorial run from the go button: its crouch counts, its jump fails the score mission for
    // this process.
    ASSERT_NO_FATAL_FAILURE(NameThePlayer("Tester"));
    ASSERT_NO_FATAL_FAILURE(TapGo());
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
    for (int continues = 0; continues < 2; ++continues) {
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*startup->Ads(), true));
        ASSERT_TRUE(StepUntil([&] { return ContinueOffered(); }, 15));
        ASSERT_TRUE(Click(UI::ContinuePanel::Instance()->ContinueWithAdButton()));
        ASSERT_TRUE(TestSupport::CloseAd());
        ASSERT_TRUE(StepUntil([&] { return !IsOpen(UI::ContinuePanel::Instance()); }, 3));
    }
    ASSERT_TRUE(tasks[0]->IsTaskCompleted());
    EXPECT_EQ(StoredList(), LiveList());

    // Back in the menu, out of tutorial mode: the bar is up and the red dot says a mission waits.
    ASSERT_NO_FATAL_FAILURE(ReturnToTheMenu());
    EXPECT_TRUE(MainMenu().Data().IsTutorialCompleted);
    EXPECT_TRUE(Shown(UI::MoneyPanel::Instance()));
    EXPECT_TRUE(Shown(MainMenu().RedDotTasks()));

    // The tasks panel lists the three stored missions, the completed one first; its claim pays and
    // a new mission takes its place.
    ASSERT_TRUE(Click(MainMenu().TasksButton()));
    Step(90);
    UI::TasksPanel* panel = MenuManager().GetTasksPanel();
    ASSERT_TRUE(Shown(panel));
    ASSERT_EQ(panel->Rows().size(), 3u);
    EXPECT_EQ(panel->Rows()[0]->GoalText()->text(), "2");
    const int coins = player->GetCoin();
    ASSERT_TRUE(Click(panel->Rows()[0]->ClaimButton()));
    EXPECT_EQ(player->GetCoin(), coins + 100);
    EXPECT_EQ(UI::MoneyPanel::Instance()->CoinText()->text(), std::to_string(coins + 100));
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_FALSE(TaskManager::Instance()->AnyTaskCompleted());
    EXPECT_EQ(static_cast<int>(tasks[0]->TaskType()), 3);
    EXPECT_EQ(tasks[0]->TaskIndex(), 0);
    const std::string claimed = LiveList();
    EXPECT_EQ(StoredList(), claimed);
    Step();
    EXPECT_EQ(panel->Rows().size(), 3u);
    // Closing refills the main menu in place: the dot goes, the bar stays.
    ASSERT_TRUE(Click(panel->CloseButton()));
    EXPECT_FALSE(Shown(MainMenu().RedDotTasks()));
    Step(90);
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(UI::MoneyPanel::Instance()));

    // The second map for its 6000 coins, then the fire skin for its 150 gems.
    player->SetCoinLocal(player->GetCoin() + 6000);
    player->SetGemLocal(player->GetGem() + 150);
    const int coinsBefore = player->GetCoin(), gemsBefore = player->GetGem();
    ASSERT_TRUE(Click(MainMenu().NextMapButton()));
    Step(120);
    ASSERT_EQ(player->GetSelectedMapID(), NonConsumableItemID::Map_Viking);
    ASSERT_TRUE(Click(PayButton(MainMenu().PurchaseByCoinButton())));
    EXPECT_EQ(player->GetCoin(), coinsBefore - 6000);
    EXPECT_EQ(player->GetGem(), gemsBefore);
    EXPECT_TRUE(player->IsNonConsumablePurchased(NonConsumableItemID::Map_Viking));
    EXPECT_TRUE(Shown(MainMenu().GetGoButton()));
    ASSERT_TRUE(Click(MainMenu().CharacterButton()));
    Step(120);
    ASSERT_TRUE(Shown(MenuManager().GetCharacterPanel()));
    ASSERT_TRUE(Click(SkinTile(2)));
    ASSERT_TRUE(Click(PayButton(MenuManager().GetCharacterPanel()->GetPurchaseButton())));
    EXPECT_EQ(player->GetGem(), gemsBefore - 150);
    EXPECT_EQ(player->GetCoin(), coinsBefore - 6000);
    EXPECT_TRUE(player->IsNonConsumablePurchased(NonConsumableItemID::Tulvermink_Fire));
    EXPECT_EQ(player->GetSelectedCharacterID(), NonConsumableItemID::Tulvermink_Fire);
    Step(150);
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_EQ(UI::MoneyPanel::Instance()->CoinText()->text(), std::to_string(coinsBefore - 6000));
    EXPECT_EQ(UI::MoneyPanel::Instance()->GemText()->text(), std::to_string(gemsBefore - 150));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});

    // A second process on the same folder reads the same missions and record back.
    const int coinBalance = player->GetCoin(), gemBalance = player->GetGem();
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
    EXPECT_EQ(player->GetCoin(), coinBalance);
    EXPECT_EQ(player->GetGem(), gemBalance);
    EXPECT_TRUE(player->IsNonConsumablePurchased(NonConsumableItemID::Map_Viking));
    EXPECT_TRUE(player->IsNonConsumablePurchased(NonConsumableItemID::Tulvermink_Fire));
    EXPECT_EQ(player->GetSelectedMapID(), NonConsumableItemID::Map_Viking);
    EXPECT_EQ(player->GetSelectedCharacterID(), NonConsumableItemID::Tulvermink_Fire);
    EXPECT_EQ(MainMenu().MapName()->text(), "Viking Village");
}

}  // namespace
}  // namespace WholeRunTests
