#include <functional>

#include <gtest/gtest.h>

#include "MissionTest.h"
#include "Services/Tasks/ScoreWithoutTask.h"
#include "engine/core/Random.h"

namespace MissionTests {
namespace {

using Game::BuyType;
using Game::GameEvents;
using Game::Gameplay::ScoreManager;
using TulverminkRemaster::Services::Tasks::ScoreWithoutTask;

TEST_F(MissionTest, ACountedEventCompletesAtTheTargetAndLaterOnesStoreNothing) {
    Store(List({Entry(0, 49, 50, false, 100), Entry(6, 90, 100, false, 100), Entry(1, 0, 50, false, 100)}));
    const TaskManager& manager = Load();
    StartRun();

    long saves = TaskManager::SaveCount();
    Ch::CharacterEvents::CoinCollected.Invoke();
    EXPECT_EQ(Stored(), List({Entry(0, 50, 50, true, 100), Entry(6, 90, 100, false, 100), Entry(1, 0, 50, false, 100)}));
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    EXPECT_TRUE(manager.AnyTaskCompleted());
    Ch::CharacterEvents::CoinCollected.Invoke();
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);

    // A payment in the other currency is not counted, nor stored.
    GameEvents::MoneySpend.Invoke(BuyType::Gem, 25);
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    GameEvents::MoneySpend.Invoke(BuyType::Coin, 25);
    Ch::CharacterEvents::GemCollected.Invoke();
    EXPECT_EQ(Stored(), List({Entry(0, 50, 50, true, 100), Entry(6, 100, 100, true, 100), Entry(1, 1, 50, false, 100)}));
    EXPECT_EQ(TaskManager::SaveCount(), saves + 3);
}

struct CountedCase {
    const char* name;
    TaskType kind;
    std::function<void()> raise;
    int counted;
};

class CountedEvents : public MissionTest, public ::testing::WithParamInterface<CountedCase> {};

// Every counting kind listens to its own event, once per raise, also in a later run (the
// character's events are emptied at each run start and the mission subscribes again).
TEST_P(CountedEvents, CountOncePerRaiseInEveryRun) {
    SetTaskCount(1);
    Store(List({Entry(static_cast<int>(GetParam().kind), 0, 1000, false, 100)}));
    const TaskManager& manager = Load();
    for (int run = 1; run <= 2; ++run) {
        StartRun();
        const long saves = TaskManager::SaveCount();
        GetParam().raise();
        EXPECT_EQ(manager.Tasks()[0]->TaskProgress(), run * GetParam().counted);
        EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    }
    EXPECT_EQ(Stored(), ListOf(manager));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CountedEvents,
    ::testing::Values(
        CountedCase{"GatherCoin", TaskType::GatherCoin, [] { Ch::CharacterEvents::CoinCollected.Invoke(); }, 1},
        CountedCase{"GatherGem", TaskType::GatherGem, [] { Ch::CharacterEvents::GemCollected.Invoke(); }, 1},
        CountedCase{"Jump", TaskType::Jump, [] { Ch::CharacterEvents::CharacterJumped.Invoke(); }, 1},
        CountedCase{"Crouch", TaskType::Crouch, [] { Ch::CharacterEvents::CharacterCrouched.Invoke(); }, 1},
        CountedCase{"SpendCoin", TaskType::SpendCoin, [] { GameEvents::MoneySpend.Invoke(BuyType::Coin, 30); }, 30},
        CountedCase{"SpendGem", TaskType::SpendGem, [] { GameEvents::MoneySpend.Invoke(BuyType::Gem, 7); }, 7},
        CountedCase{"WatchAd", TaskType::WatchAd, [] { GameEvents::AdWatched.Invoke(); }, 1},
        CountedCase{"ContinueGame", TaskType::ContinueGame, [] { GameEvents::GameContinuedAfterDead.Invoke(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionTest, AScoreMissionFailsOnItsMoveAndCompletesOnlyAtItsTarget) {
    // Two lists of one score mission each: one jumped in, one run clean.
    SetTaskCount(2);
    Store(List({Entry(4, 0, 500, false, 2), Entry(5, 0, 500, false, 3)}));
    const TaskManager& manager = Load();
    auto& noJump = dynamic_cast<ScoreWithoutTask&>(Of(manager, TaskType::ScoreWithoutJumping));
    auto& noCrouch = dynamic_cast<ScoreWithoutTask&>(Of(manager, TaskType::ScoreWithoutCrouching));
    const std::string before = Stored();

    StartRun();
    ScoreManager::ScoreChanged.Invoke(300);
    EXPECT_EQ(noJump.TaskProgress(), 300);
    // Without a score manager the run's score reads 0, which the progress is at least.
    Ch::CharacterEvents::CharacterJumped.Invoke();
    EXPECT_EQ(noJump.TaskProgress(), 0);
    EXPECT_TRUE(noJump.TaskFailed());
    EXPECT_FALSE(noCrouch.TaskFailed());
    // Progress below the target is never stored.
    ScoreManager::ScoreChanged.Invoke(499);
    EXPECT_EQ(Stored(), before);
    ScoreManager::ScoreChanged.Invoke(600);
    EXPECT_EQ(noJump.TaskProgress(), 0);
    EXPECT_EQ(noCrouch.TaskProgress(), 500);
    EXPECT_TRUE(noCrouch.IsTaskCompleted());
    EXPECT_EQ(Stored(), List({Entry(4, 0, 500, false, 2), Entry(5, 500, 500, true, 3)}));

    // The next run: the failure stays, the jump handler is back, and the completed mission shows 0.
    StartRun();
    EXPECT_EQ(noCrouch.TaskProgress(), 0);
    EXPECT_TRUE(noCrouch.IsTaskCompleted());
    ScoreManager::ScoreChanged.Invoke(100);
    EXPECT_EQ(noJump.TaskProgress(), 0);
    EXPECT_EQ(noCrouch.TaskProgress(), 0);
    // A reload makes fresh objects: the failure is gone.
    Load();
    const auto& reloaded = dynamic_cast<ScoreWithoutTask&>(Of(*TaskManager::Instance(), TaskType::ScoreWithoutJumping));
    EXPECT_FALSE(reloaded.TaskFailed());
}

TEST_F(MissionTest, TheEndOfARunResetsAnOpenScoreMissionAndAJumpInALaterRunStillFails) {
    SetTaskCount(1);
    Store(List({Entry(4, 0, 500, false, 2)}));
    const TaskManager& manager = Load();
    auto& mission = dynamic_cast<ScoreWithoutTask&>(*manager.Tasks()[0]);
    StartRun();
    ScoreManager::ScoreChanged.Invoke(200);
    GameEvents::GameEnded.Invoke();
    EXPECT_EQ(mission.TaskProgress(), 0);
    EXPECT_FALSE(mission.TaskFailed());

    StartRun();
    ScoreManager::ScoreChanged.Invoke(50);
    Ch::CharacterEvents::CharacterJumped.Invoke();
    EXPECT_TRUE(mission.TaskFailed());
}

TEST_F(MissionTest, SubscriptionsDoNotPileUpAcrossReRunsClaimsAndRuns) {
    Store(List({Entry(0, 50, 50, true, 100), Entry(4, 0, 500, false, 2), Entry(1, 0, 50, false, 100)}));
    Load();
    // A start-up re-run initialises the same asset again.
    TaskManager& manager = *TaskManager::Instance();
    manager.Initialize();
    Engine::Random::ScriptInts({3, 0, 0});  // ScoreWithoutCrouching comes in place of the coins
    manager.TaskClaimed(0);
    ASSERT_EQ(Kinds(manager), (std::vector<int>{4, 1, 5}));
    for (int run = 0; run < 3; ++run) StartRun();

    const long saves = TaskManager::SaveCount();
    Ch::CharacterEvents::GemCollected.Invoke();
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    // The claimed coin mission is gone: a coin stores nothing.
    Ch::CharacterEvents::CoinCollected.Invoke();
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    EXPECT_EQ(ScoreManager::ScoreChanged.SubscriberCount(), 2);
    EXPECT_EQ(Game::GameEvents::GameStarted.SubscriberCount(), 3);
    EXPECT_EQ(TaskAbstract::OnTaskSaveToDisk.SubscriberCount(), 1);
    EXPECT_EQ(Stored(), ListOf(manager));
}

}  // namespace
}  // namespace MissionTests
