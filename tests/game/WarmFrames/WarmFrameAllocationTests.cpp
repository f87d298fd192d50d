#include "engine/services/ads/AdSdk.h"
#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "GlobalData.h"
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "PersistantKeys.h"
#include "Services/SceneSwitcher.h"
#include "Services/Tasks/TaskManager.h"
#include "engine/storage/PreferenceStore.h"
#include "WholeRunTest.h"

namespace WarmFrameTests {
namespace {

using namespace TulverminkRemaster;
namespace Ch = TulverminkRemaster::Gameplay::Character;

constexpr const char* kBarrier = "templates/obstacles/Barrier.json";

// A whole run on start-up's own services (local-only remote steps, as the game has them), the
// character kept in a lane with a barrier every section so that it dies again and again: the
// first deaths warm the run up, the later ones, their ad continues and the end of the run are
// then counted frame by frame.
class WarmFrameTest : public TestSupport::WholeRunTest {
protected:
    // One 40-unit section, repeated: coins and a gem in the middle lane, a barrier on the right.
    static std::string DeadlySection() {
        const std::string obstacles = ObstacleEntry(1, kBarrier, 1, 30);
        const std::string moneys = MoneyEntry(2, "templates/coins/Coin.json", 0, 12, 5) + ", " +
                                   MoneyEntry(3, "templates/coins/Gem.json", 0, 24, 1);
        return Section(8, obstacles, moneys);
    }

    // The game as it starts (the init scene, the splash, the menu) with start-up's own services.
    void StartLocalRun(const std::string& section) {
        Scenes::GameInitializer::SetOptions({temp->Path(), /*skipTutorial=*/true});
        Scenes::RegisterScenes();
        Engine::SceneManager::RegisterScene(Scenes::GameSceneBuildIndex, "Game",
                                            [this](Engine::Scene&) { scene = Scenes::BuildGameSceneWithPanels(); });
        Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
        ASSERT_TRUE(TestSupport::ScriptedPlay::StepUntil(
            [] {
                const auto* switcher = Services::SceneSwitcher::Instance();
                return switcher && !switcher->IsSwitching() && Engine::FindObjectOfType<Scenes::MenuInitializer>();
            },
            10));
        startup = Scenes::GameInitializer::Instance();
        ASSERT_NE(startup, nullptr);
        // The test's own log recorder copies every line it is given (the ad service logs each
        // load); the game's writing of a line allocates nothing, so the copies are left out.
        Engine::Debug::RemoveSink(&log);
        // Enough for every continue paid with coins (100, 200, ... 500).
        startup->Player()->SetCoinLocal(1500);
        UseTestMap(section);
        StartRun();
        Ch::CharacterEvents::CharacterDead.Subscribe(*scene.run, [this] { ++deaths; });
    }

    void SteerRight() {
        Step(20);
        Swipe({80, 0});
        Step(20);
        ASSERT_EQ(scene.rig.manager->CurrentLane(), 1);
    }

    // Steps one frame and notes it when it allocated.
    void CountedStep() {
        const std::uint64_t before = TestSupport::AllocationCount();
        Step();
        Note(before, "frame ", Engine::Time::frameCount());
    }
    // Counts first: the note's own text is made only for a step that allocated.
    void Note(std::uint64_t before, const char* what, long frame = -1) {
        const std::uint64_t count = TestSupport::AllocationCount() - before;
        if (count == 0 || !counting) return;
        allocating.push_back(std::string(what) + (frame >= 0 ? std::to_string(frame) : "") + ": " +
                             std::to_string(count));
    }

    // Steps until the continue offer is open (counting every frame), then takes the ad or pays.
    void DieAndContinue(bool withTheAd) {
        for (int i = 0; i < 15 * 60 && !ContinueOffered(); ++i) CountedStep();
        ASSERT_TRUE(ContinueOffered());
        const int deathsBefore = deaths;
        std::uint64_t before = TestSupport::AllocationCount();
        if (withTheAd) {
            ASSERT_TRUE(Click(UI::ContinuePanel::Instance()->ContinueWithAdButton()));
            Note(before, "the ad button's click");
            before = TestSupport::AllocationCount();
            ASSERT_TRUE(Engine::Ads::AdSdkDriver::PressClose());
            Note(before, "the ad's close");
        } else {
            const int balance = startup->Player()->GetCoin();
            ASSERT_TRUE(Click(PayButton()));
            Note(before, "the pay button's click");
            ASSERT_LT(startup->Player()->GetCoin(), balance);
        }
        for (int i = 0; i < 2 * 60 && IsOpen(UI::ContinuePanel::Instance()); ++i) CountedStep();
        ASSERT_FALSE(IsOpen(UI::ContinuePanel::Instance()));
        ASSERT_EQ(deaths, deathsBefore);
    }

    Scenes::GameInitializer* startup = nullptr;
    int deaths = 0;
    bool counting = false;
    std::vector<std::string> allocating;

    // Warms the run up with two deaths and continues, then counts every frame of the later
    // deaths, continues and the end of the run.
    void RunAndCount(const std::string& section = DeadlySection()) {
        StartLocalRun(section);
        SteerRight();
        const int maxContinues = GlobalData::Instance()->MaxContinueCount();
        ASSERT_GE(maxContinues, 3) << "the test needs two continues to warm up and one to count";

        // Two deaths and continues, one of each kind, warm the run: the panels' first showings, the
        // stored texts' first growth.
        ASSERT_NO_FATAL_FAILURE(DieAndContinue(/*withTheAd=*/true));
        ASSERT_NO_FATAL_FAILURE(DieAndContinue(/*withTheAd=*/false));
        ASSERT_EQ(deaths, 2);

        counting = true;
        const long writesBefore = Services::Tasks::TaskManager::SaveCount();
        for (int i = 2; i < maxContinues; ++i) ASSERT_NO_FATAL_FAILURE(DieAndContinue(/*withTheAd=*/i % 2 == 0));
        ASSERT_EQ(deaths, maxContinues);
        // The death after the last continue ends the run: its record and scores are stored.
        for (int i = 0; i < 15 * 60 && !IsOpen(UI::DeadPanel::Instance()); ++i) CountedStep();
        ASSERT_TRUE(IsOpen(UI::DeadPanel::Instance()));
        for (int i = 0; i < 3 * 60; ++i) CountedStep();
        counting = false;
        tasksWritesCounted = Services::Tasks::TaskManager::SaveCount() - writesBefore;

        EXPECT_EQ(allocating, std::vector<std::string>{});
        EXPECT_EQ(deaths, maxContinues + 1);
        // The end of the run was really stored, from the frames counted above.
        EXPECT_GT(ReadBackRecord()["allTimeScoreData"]["score"].get<int>(), 0);
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    }

    long tasksWritesCounted = 0;
};

TEST_F(WarmFrameTest, AWarmRunsDeathsContinuesAndEndOfRunAllocateNothing) { RunAndCount(); }

TEST_F(WarmFrameTest, MissionsStoredAtEveryCoinKeepTheWarmFramesAllocationFree) {
    // Missions far from their targets: every coin, continue and coin payment stores the list.
    {
        Engine::PreferenceStore seed(temp->Path());
        seed.SetString(PersistantKeys::Tasks,
                       "{\"tasks\":[{\"taskType\":0,\"taskProgress\":0,\"taskTarget\":100000,\"isTaskCompleted\":false,"
                       "\"awardAmount\":50},{\"taskType\":6,\"taskProgress\":0,\"taskTarget\":100000,"
                       "\"isTaskCompleted\":false,\"awardAmount\":3},{\"taskType\":9,\"taskProgress\":0,"
                       "\"taskTarget\":1000,\"isTaskCompleted\":false,\"awardAmount\":100}]}");
        ASSERT_TRUE(seed.Flush());
    }
    // The coins lie in the lane the character keeps to, before its barrier.
    RunAndCount(Section(8, ObstacleEntry(1, kBarrier, 1, 30), MoneyEntry(2, "templates/coins/Coin.json", 1, 12, 5)));
    EXPECT_GT(tasksWritesCounted, 10);
    const auto& tasks = Services::Tasks::TaskManager::Instance()->Tasks();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_GT(tasks[0]->TaskProgress(), 10);
    EXPECT_GT(tasks[1]->TaskProgress(), 0);
    EXPECT_EQ(tasks[2]->TaskProgress(), GlobalData::Instance()->MaxContinueCount());
}

}  // namespace
}  // namespace WarmFrameTests
