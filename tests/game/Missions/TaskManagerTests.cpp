/*
 * Pins down how the mission list is loaded, topped up, claimed, numbered and stored, and what
 * happens when the stored text or the asset's lists are bad. The usual path is to store a list,
 * script the random draws, call Load and compare the live list with the stored text. Scripted
 * numbers must be set before the call that draws them. Each new mission takes three: an index
 * among the absent kinds, one into the targets and one into the awards.
 */
#include <gtest/gtest.h>

#include "MissionTest.h"
#include "Services/Tasks/WatchAdTask.h"
#include "engine/core/Random.h"

namespace MissionTests {
namespace {

using Engine::LogLevel;

TEST_F(MissionTest, AFirstLaunchDrawsKindTargetAndAwardInTurnAndStoresTheListByteForByte) {
    // Kind, target index, award index for each mission; the kinds are drawn among the absent ones.
    Engine::Random::ScriptInts({3, 1, 0, 0, 2, 1, 7, 0, 1});
    // The kind numbers are positions among the absent kinds. The first three numbers give kind 3,
    // target 100, award 100. With 3 gone, position 0 is kind 0, with target 500 and award 200.
    // That leaves 1, 2, 4, 5, 6, 7, 8 and 9, so position 7 is kind 9, with target 50 and award
    // 200.
    const TaskManager& manager = Load();
    EXPECT_EQ(Kinds(manager), (std::vector<int>{3, 0, 9}));  // the last of the eight kinds left
    EXPECT_EQ(Indices(manager), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Stored(), "{\"tasks\":[{\"taskType\":3,\"taskProgress\":0,\"taskTarget\":100,\"isTaskCompleted\":false,"
                        "\"awardAmount\":100},{\"taskType\":0,\"taskProgress\":0,\"taskTarget\":500,"
                        "\"isTaskCompleted\":false,\"awardAmount\":200},{\"taskType\":9,\"taskProgress\":0,"
                        "\"taskTarget\":50,\"isTaskCompleted\":false,\"awardAmount\":200}]}");
    EXPECT_EQ(TaskManager::Instance(), &manager);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(MissionTest, OneSeedReplaysTheSameList) {
    Engine::Random::InitState(42);
    const std::string first = ListOf(Load());
    // A second device: a fresh store, the same seed.
    TestSupport::StorageTempFolder other;
    Engine::PreferenceStore otherStore(other.Path());
    Game::Services::LocalPersistentDataManager otherPrefs(otherStore);
    otherPrefs.Initialize("en");
    // Seeded again because the first Load has advanced the generator. The fresh store matters too:
    // with the first list still stored, Load would keep it and draw nothing.
    Engine::Random::InitState(42);
    const TaskManager& again = Load();
    EXPECT_EQ(ListOf(again), first);
    EXPECT_EQ(otherPrefs.GetTasksJsonString(), first);
    prefs->Initialize("en");  // the fixture's manager is Instance again for the tear-down
}

TEST_F(MissionTest, AStoredListIsKeptAndToppedUpAlsoBeyondTheCount) {
    Store(List({Entry(0, 12, 50, false, 100), Entry(6, 1000, 1000, true, 100)}));
    Engine::Random::ScriptInts({0, 0, 0});
    const TaskManager& manager = Load();
    // The first of the eight kinds left is GatherGem.
    EXPECT_EQ(Stored(), List({Entry(0, 12, 50, false, 100), Entry(6, 1000, 1000, true, 100), Entry(1, 0, 50, false, 100)}));
    EXPECT_EQ(Indices(manager), (std::vector<int>{0, 1, 2}));

    // Three missions are stored and the count is now two: a list that is too long is kept whole,
    // not cut.
    SetTaskCount(2);
    Load();
    EXPECT_EQ(Kinds(*TaskManager::Instance()), (std::vector<int>{0, 6, 1}));
}

TEST_F(MissionTest, AClaimRemovesTheMissionTopsUpStoresAndRenumbers) {
    Store(List({Entry(0, 50, 50, true, 100), Entry(1, 3, 50, false, 100), Entry(2, 0, 50, false, 200)}));
    TaskManager& manager = Load();
    EXPECT_TRUE(manager.AnyTaskCompleted());

    // The claimed kind may come back.
    Engine::Random::ScriptInts({0, 2, 1});
    // Kinds 1 and 2 remain, so position 0 among the absent kinds is kind 0 again, with target
    // index 2 (500) and award index 1 (200). The new mission goes to the end, and the two that
    // stayed move up to indices 0 and 1.
    manager.TaskClaimed(0);
    EXPECT_EQ(Stored(), List({Entry(1, 3, 50, false, 100), Entry(2, 0, 50, false, 200), Entry(0, 0, 500, false, 200)}));
    EXPECT_EQ(Indices(manager), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(manager.AnyTaskCompleted());

    // No mission has index 7: nothing is removed, and the list is still stored and numbered.
    const long saves = TaskManager::SaveCount();
    manager.TaskClaimed(7);
    EXPECT_EQ(TaskManager::SaveCount(), saves + 1);
    EXPECT_EQ(Stored(), ListOf(manager));
    EXPECT_EQ(manager.Tasks().size(), 3u);
}

TEST_F(MissionTest, ATaskCountAboveTenStopsTheTopUpWithOneErrorAndTheListStaysStoredAndNumbered) {
    // Kinds do not repeat in a drawn list, so ten missions are the most it can reach. The eleventh
    // finds no absent kind and logs the error, and the ten must still be saved and numbered.
    SetTaskCount(11);
    TaskManager& manager = Load();
    ASSERT_EQ(manager.Tasks().size(), 10u);
    EXPECT_EQ(Indices(manager), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Stored(), ListOf(manager));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Read before the claim, which takes this mission out of the list.
    const TaskType claimed = manager.Tasks()[4]->TaskType();
    manager.TaskClaimed(4);
    EXPECT_EQ(Stored(), ListOf(manager));
    EXPECT_EQ(manager.Tasks().size(), 10u);
    EXPECT_EQ(Indices(manager), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The one kind left is the claimed one: it comes back as a fresh mission at the end.
    EXPECT_EQ(manager.Tasks().back()->TaskType(), claimed);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(MissionTest, AnEmptyValueListStopsTheTopUpAndTheLoadedListIsStillStoredAndNumbered) {
    Store(List({Entry(3, 7, 50, false, 100)}));
    // GatherCoin, the first kind left, has no targets.
    Engine::Random::ScriptInts({0});
    // Next to the stored kind 3 the first absent kind is 0, so the scripted 0 selects it. It has
    // no target to choose from, so the list stays at one mission instead of three.
    const TaskManager& manager = Load({0});
    EXPECT_EQ(Kinds(manager), (std::vector<int>{3}));
    EXPECT_EQ(Indices(manager), (std::vector<int>{0}));
    EXPECT_EQ(Stored(), List({Entry(3, 7, 50, false, 100)}));
    EXPECT_EQ(log.CountContaining("_possibleTargetValues"), 1);
}

struct UnreadableCase {
    const char* name;
    std::string stored;
    // Kinds expected to survive the load, in order at the front of the list; empty when the text
    // as a whole cannot be read.
    std::vector<int> keptKinds;
};

class UnreadableStoredTasks : public MissionTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoredTasks, EndWithAFullStoredListAndReadableEntriesKeepTheirProgress) {
    Store(GetParam().stored);
    const TaskManager& manager = Load();
    ASSERT_EQ(manager.Tasks().size(), 3u);
    for (std::size_t i = 0; i < GetParam().keptKinds.size(); ++i)
        EXPECT_EQ(static_cast<int>(manager.Tasks()[i]->TaskType()), GetParam().keptKinds[i]);
    // A drawn mission starts at progress 0, so 17 tells the kept entry from a fresh one of the
    // same kind.
    if (!GetParam().keptKinds.empty()) EXPECT_EQ(manager.Tasks()[0]->TaskProgress(), 17);
    EXPECT_EQ(Stored(), ListOf(manager));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The warning names the key, never the text.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(GetParam().stored), std::string::npos);
}

// The first two texts lose the whole list. The other three hold a good entry of kind 2 before a
// bad one; only the bad one is dropped, and two missions are drawn to reach three. The name
// becomes the test's suffix, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableStoredTasks,
    ::testing::Values(UnreadableCase{"NotJson", "{", {}}, UnreadableCase{"NoList", "{\"tasks\":3}", {}},
                      UnreadableCase{"UnknownKind",
                                     "{\"tasks\":[{\"taskType\":2,\"taskProgress\":17,\"taskTarget\":50,"
                                     "\"isTaskCompleted\":false,\"awardAmount\":100},{\"taskType\":12,\"taskProgress\":1,"
                                     "\"taskTarget\":50,\"isTaskCompleted\":false,\"awardAmount\":100}]}",
                                     {2}},
                      UnreadableCase{"BrokenEntry",
                                     "{\"tasks\":[{\"taskType\":2,\"taskProgress\":17,\"taskTarget\":50,"
                                     "\"isTaskCompleted\":false,\"awardAmount\":100},{\"taskType\":4,\"taskProgress\":\"x\"}]}",
                                     {2}},
                      // A stored entry is always written whole: one that leaves a member out is not read
                      // with a guessed value.
                      UnreadableCase{"MemberLeftOut",
                                     "{\"tasks\":[{\"taskType\":2,\"taskProgress\":17,\"taskTarget\":50,"
                                     "\"isTaskCompleted\":false,\"awardAmount\":100},{\"taskType\":4,\"taskProgress\":1,"
                                     "\"taskTarget\":50,\"isTaskCompleted\":false}]}",
                                     {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionTest, CreateTaskRefusesAKindOutsideTheTen) {
    TaskManager& manager = Load();
    const auto info = manager.TaskInfoList().front();
    // Caught by hand because EXPECT_THROW would not check the message. 10 is the first value past
    // the last kind, 9.
    try {
        TaskManager::CreateTask(static_cast<TaskType>(10), info, 50, 100, 0, false);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "taskType");
    }
    // The class follows the kind; what the mission reports is copied from the info it is given.
    const auto made = TaskManager::CreateTask(TaskType::WatchAd, manager.TaskInfoList()[8], 3, 100, 1, false);
    EXPECT_NE(dynamic_cast<TulverminkRemaster::Services::Tasks::WatchAdTask*>(made.get()), nullptr);
    EXPECT_EQ(made->TaskType(), TaskType::WatchAd);
    EXPECT_EQ(made->TaskProgress(), 1);
}

TEST_F(MissionTest, AKindListedTwiceIsAnErrorOfTheViews) {
    TaskManager& manager = Load();
    // auto makes a copy, so the repeated entry reaches the manager only through SetLists.
    auto targets = manager.PossibleTargetValueList();
    targets.push_back(targets.front());
    manager.SetLists(targets, manager.PossibleAwardValueList(), manager.TaskInfoList());
    EXPECT_THROW(manager.PossibleTargetValues(), std::invalid_argument);
    EXPECT_NO_THROW(manager.PossibleAwardValues());

    // Gives the manager lists in kind order, with award values left empty. The size check is fatal
    // because the loop indexes the infos by kind.
    manager.GenerateFieldsFromScratch();
    ASSERT_EQ(manager.TaskInfoList().size(), 10u);
    for (int kind = 0; kind < 10; ++kind) {
        EXPECT_EQ(static_cast<int>(manager.PossibleTargetValueList()[kind].TaskType()), kind);
        EXPECT_TRUE(manager.PossibleAwardValueList()[kind].PossibleValues().empty());
        EXPECT_EQ(static_cast<int>(manager.TaskInfoList()[kind].TaskType()), kind);
    }
}

}  // namespace
}  // namespace MissionTests
