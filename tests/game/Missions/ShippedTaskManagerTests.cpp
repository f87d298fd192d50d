/*
 * Loads the task data that ships with the game, in place of the fixture's own value lists, and
 * checks that it is complete and fits the other assets. One test walks the lists and follows each
 * info to its text keys and icon file; the other stores three missions and reads them back through
 * their localized descriptions. Both rely on the store and global data that SetUp prepares.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "MissionTest.h"
#include "engine/io/AssetPaths.h"
#include "engine/localization/Localization.h"

namespace MissionTests {
namespace {

// A missing or malformed table makes parse throw, which fails the test instead of yielding an
// empty table.
nlohmann::json Table(const std::string& locale) {
    std::ifstream file(Engine::AssetPaths::Resolve("localization/Texts." + locale + ".json"));
    return nlohmann::json::parse(file);
}

TEST_F(MissionTest, TheShippedAssetListsEveryKindOnceWithValuesKnownKeysAndIcons) {
    const auto loaded = TaskManager::LoadAndInitialize();
    ASSERT_NE(loaded.asset, nullptr);
    EXPECT_TRUE(loaded.warnings.empty());
    const TaskManager& manager = *loaded.asset;

    const auto kindsOf = [](const auto& list) {
        // A multiset keeps repeats, so a kind listed twice fails the comparison just as one left
        // out does.
        std::multiset<int> kinds;
        for (const auto& entry : list) kinds.insert(static_cast<int>(entry.TaskType()));
        return kinds;
    };
    const std::multiset<int> everyKindOnce{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(kindsOf(manager.PossibleTargetValueList()), everyKindOnce);
    EXPECT_EQ(kindsOf(manager.PossibleAwardValueList()), everyKindOnce);
    EXPECT_EQ(kindsOf(manager.TaskInfoList()), everyKindOnce);
    for (const auto* list : {&manager.PossibleTargetValueList(), &manager.PossibleAwardValueList()})
        for (const auto& entry : *list) {
            EXPECT_FALSE(entry.PossibleValues().empty()) << static_cast<int>(entry.TaskType());
            for (int value : entry.PossibleValues()) EXPECT_GT(value, 0);
        }
    // The kinds counted in times start at 2, as their texts say "times".
    for (const auto& entry : manager.PossibleTargetValueList()) {
        if (entry.TaskType() != TaskType::WatchAd && entry.TaskType() != TaskType::ContinueGame) continue;
        for (int value : entry.PossibleValues()) EXPECT_GE(value, 2);
    }

    const nlohmann::json en = Table("en"), tr = Table("tr");
    for (const auto& info : manager.TaskInfoList()) {
        const auto& content = info.TaskContent();
        EXPECT_EQ(content.TaskDescriptionTable(), "Texts");
        EXPECT_TRUE(en.contains(content.TaskDescriptionKey())) << content.TaskDescriptionKey();
        EXPECT_TRUE(tr.contains(content.TaskDescriptionKey())) << content.TaskDescriptionKey();
        EXPECT_TRUE(std::filesystem::is_regular_file(content.TaskIcon().ResolvedPath())) << content.TaskIcon().path;
    }
    // Loaded afresh, because SetUp has put its own count over the shipped one.
    EXPECT_EQ(Game::GlobalData::LoadAndInitialize().asset->TaskCount(), 3);
}

TEST_F(MissionTest, TheDescriptionIsTheLocalizedEntryWithTheTarget) {
    ASSERT_TRUE(Engine::Localization::InitializeNow());
    // Three entries already meet the count of three, so nothing is drawn and positions 0 to 2
    // follow the stored order. The award type and icon checked below come from the shipped info,
    // since a stored entry has no member for them.
    Store(List({Entry(0, 0, 200, false, 50), Entry(2, 0, 25, false, 50), Entry(4, 0, 300, false, 2)}));
    ASSERT_NE(TaskManager::LoadAndInitialize().asset, nullptr);
    const TaskManager& manager = *TaskManager::Instance();
    EXPECT_EQ(manager.Tasks()[0]->TaskDescription(), "Collect 200 coins");
    EXPECT_EQ(manager.Tasks()[1]->TaskDescription(), "Jump 25 times");
    EXPECT_EQ(manager.Tasks()[2]->TaskDescription(), "Score 300 in one run without jumping");
    EXPECT_EQ(manager.Tasks()[2]->AwardType(), Game::BuyType::Gem);
    EXPECT_EQ(manager.Tasks()[1]->TaskIcon().path, "sprites/icons/task_jump.png");
}

}  // namespace
}  // namespace MissionTests
