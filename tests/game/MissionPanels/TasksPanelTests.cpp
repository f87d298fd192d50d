#include <gtest/gtest.h>

#include "MissionPanelsTest.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"

namespace MissionPanelsTests {
namespace {

using Engine::LogLevel;
using MissionTests::TaskManager;
using MissionTests::TaskType;

// A (open), B (done), C (open), D (done), told apart by their goals.
constexpr const char* kFourMissions =
    "{\"tasks\":[{\"taskType\":0,\"taskProgress\":5,\"taskTarget\":11,\"isTaskCompleted\":false,\"awardAmount\":100},"
    "{\"taskType\":1,\"taskProgress\":22,\"taskTarget\":22,\"isTaskCompleted\":true,\"awardAmount\":50},"
    "{\"taskType\":2,\"taskProgress\":0,\"taskTarget\":33,\"isTaskCompleted\":false,\"awardAmount\":100},"
    "{\"taskType\":4,\"taskProgress\":44,\"taskTarget\":44,\"isTaskCompleted\":true,\"awardAmount\":3}]}";

TEST_F(TasksPanelTest, CompletedMissionsComeFirstAndTheRowsSitInPlaceInTheFrameOfTheFill) {
    SetTaskCount(4);
    Store(kFourMissions);
    Load();
    Open();
    EXPECT_EQ(Goals(), (std::vector<std::string>{"22", "44", "11", "33"}));
    // Each row below the last, 200 high with 20 between, from the top of the list.
    const auto rectOf = [this](std::size_t i) { return Row(i)->gameObject()->GetComponent<Engine::RectTransform>()->screenRect(); };
    const Engine::Rect content = panel->TasksParent()->screenRect();
    EXPECT_FLOAT_EQ(rectOf(0).y + rectOf(0).height, content.y + content.height);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(rectOf(i - 1).y - rectOf(i).y, 220.0f);
    // The bar's maximum is set before its value, which a fresh maximum of 1 would clamp.
    EXPECT_FLOAT_EQ(Row(2)->ProgressSlider()->value(), 5.0f);
    EXPECT_FLOAT_EQ(Row(2)->ProgressSlider()->maxValue(), 11.0f);
    EXPECT_TRUE(Row(0)->ClaimButton()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Row(2)->ClaimButton()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Row(0)->ProgressSlider()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Row(1)->RewardText()->text(), "3");
    EXPECT_EQ(Row(1)->RewardImage()->sprite().path, "sprites/icons/gem.png");
    EXPECT_EQ(Row(0)->RewardImage()->sprite().path, "sprites/icons/coin.png");

    // Opening again rebuilds the rows; the old ones are gone at the end of the frame.
    Open();
    EXPECT_EQ(panel->TasksParent()->transform()->childCount(), 4);
}

TEST_F(TasksPanelTest, AClaimPaysHandsBackRefreshesTheBarAndRefills) {
    SetTaskCount(4);
    Store(kFourMissions);
    const TaskManager& manager = Load();
    Open();
    const int coins = controller->GetCoin();
    Engine::Random::ScriptInts({0, 0, 0});  // GatherGem's kind comes back with goal 50
    ASSERT_TRUE(eventSystem->Click(*Row(0)->ClaimButton()));
    EXPECT_EQ(controller->GetCoin(), coins + 50);
    EXPECT_EQ(global.moneyPanel->CoinText()->text(), std::to_string(coins + 50));
    EXPECT_EQ(Kinds(manager), (std::vector<int>{0, 2, 4, 1}));
    EXPECT_EQ(Stored(), ListOf(manager));
    // The new rows stand in the old ones' places in the frame of the refill, not below them.
    const float top = panel->TasksParent()->screenRect().y + panel->TasksParent()->screenRect().height;
    Step();
    EXPECT_EQ(Goals(), (std::vector<std::string>{"44", "11", "33", "50"}));
    const Engine::Rect first = Row(0)->gameObject()->GetComponent<Engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(first.y + first.height, top);
    EXPECT_EQ(panel->TasksParent()->transform()->childCount(), 4);

    // A gem reward pays gems.
    const int gems = controller->GetGem();
    Engine::Random::ScriptInts({0, 0, 0});
    ASSERT_TRUE(eventSystem->Click(*Row(0)->ClaimButton()));
    EXPECT_EQ(controller->GetGem(), gems + 3);
    EXPECT_EQ(controller->GetCoin(), coins + 50);
}

struct StaleCase {
    const char* name;
    bool secondRow;
};
class StaleRows : public TasksPanelTest, public ::testing::WithParamInterface<StaleCase> {};

// The first claim refills the panel; the rows it replaced are only marked for destruction, so a
// second tap in the same frame still reaches one of them.
TEST_P(StaleRows, TwoClaimsInOneFramePayOnce) {
    SetTaskCount(4);
    Store(kFourMissions);
    const TaskManager& manager = Load();
    Open();
    const int coins = controller->GetCoin(), gems = controller->GetGem();
    Engine::Button* first = Row(0)->ClaimButton();
    Engine::Button* second = Row(GetParam().secondRow ? 1 : 0)->ClaimButton();
    const long saves = TaskManager::SaveCount();
    ASSERT_TRUE(eventSystem->Click(*first));
    eventSystem->Click(*second);
    EXPECT_EQ(controller->GetCoin() - coins + controller->GetGem() - gems, 50);
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);  // one hand-back
    EXPECT_EQ(Stored(), ListOf(manager));
    Step();
    // The other completed mission is still there to be claimed.
    EXPECT_EQ(Goals().front(), "44");
}

INSTANTIATE_TEST_SUITE_P(Taps, StaleRows, ::testing::Values(StaleCase{"SameRow", false}, StaleCase{"SecondRow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksPanelTest, TenMissionsScrollAndARowOutOfViewTakesNoTap) {
    SetTaskCount(10);
    std::vector<std::string> entries;
    for (int kind = 0; kind < 10; ++kind) entries.push_back(Entry(kind, 5, 5, true, 10 + kind));
    Store(List(entries));
    Load();
    Open();
    ASSERT_EQ(panel->Rows().size(), 10u);
    auto* list = panel->TasksParent()->transform()->parent()->gameObject()->GetComponent<Engine::ScrollList>();
    ASSERT_NE(list, nullptr);
    Engine::Button* last = Row(9)->ClaimButton();
    // Clipped by the viewport until the list is scrolled to it.
    EXPECT_FALSE(eventSystem->Click(*last));
    ASSERT_TRUE(Engine::Scroll(*list, 5000));
    Step();
    EXPECT_FLOAT_EQ(Engine::NormalizedPosition(*list), 1.0f);
    const int coins = controller->GetCoin();
    ASSERT_TRUE(eventSystem->Click(*last));
    EXPECT_EQ(controller->GetCoin(), coins + 19);
}

TEST_F(TasksPanelTest, ClosingRefillsWhatLiesUnderAtOnce) {
    SetTaskCount(3);
    Store("{\"tasks\":[{\"taskType\":1,\"taskProgress\":22,\"taskTarget\":22,\"isTaskCompleted\":true,\"awardAmount\":50},"
          "{\"taskType\":0,\"taskProgress\":5,\"taskTarget\":11,\"isTaskCompleted\":false,\"awardAmount\":100},"
          "{\"taskType\":2,\"taskProgress\":0,\"taskTarget\":33,\"isTaskCompleted\":false,\"awardAmount\":100}]}");
    const TaskManager& manager = Load();
    std::vector<bool> redDotAtRefill;
    panel->SetMainMenuRefill([&] { redDotAtRefill.push_back(manager.AnyTaskCompleted()); });
    Open();
    Engine::Random::ScriptInts({0, 0, 0});
    ASSERT_TRUE(eventSystem->Click(*Row(0)->ClaimButton()));
    Step();
    ASSERT_TRUE(eventSystem->Click(*panel->CloseButton()));
    // Before the slide has run a frame.
    EXPECT_EQ(redDotAtRefill, std::vector<bool>{false});
}

TEST_F(TasksPanelTest, WithoutATaskManagerTheListIsEmptyAndAClaimStillPays) {
    Open();
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_EQ(log.CountContaining("no task manager"), 1);
    const int coins = controller->GetCoin();
    UI::TaskPanelContentData claimed;
    claimed.AwardAmount = 70;
    panel->ClaimTaskReward(claimed);
    EXPECT_EQ(controller->GetCoin(), coins + 70);
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace MissionPanelsTests
