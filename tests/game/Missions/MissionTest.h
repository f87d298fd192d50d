/*
 * Gives the mission tests a fixture that runs TaskManager against a preference store in a
 * temporary folder, with a known set of values to draw from. SetUp opens the store, puts the data
 * manager on it and fixes the mission count at three; a test may then write a list with Store,
 * call Load and compare Stored with what it expects. Store has to come before Load, because the
 * live list is built from the stored text. Entry, List and ListOf write the same compact JSON as
 * the manager saves, so lists are compared as plain strings.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "GameEvents.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/ScoreManager.h"
#include "GlobalData.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Tasks/TaskManager.h"
#include "StorageTempFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace MissionTests {

using TulverminkRemaster::Services::Tasks::TaskAbstract;
using TulverminkRemaster::Services::Tasks::TaskManager;
using TulverminkRemaster::Services::Tasks::TaskType;
namespace Ch = TulverminkRemaster::Gameplay::Character;
namespace Game = TulverminkRemaster;

// The mission manager over a store in a temp folder, with value lists of our own: every kind may
// get the targets 50, 100 or 500 (the spending kinds 100 or 1000) and the awards 100 or 200.
class MissionTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = std::make_unique<Engine::PreferenceStore>(temp.Path());
        prefs = std::make_unique<Game::Services::LocalPersistentDataManager>(*store);
        prefs->Initialize("en");
        SetTaskCount(3);
    }
    // The data manager was built on a reference to the store, so it is released before the store.
    void TearDown() override {
        Engine::Application::ResetForTests();
        prefs.reset();
        store.reset();
        EngineTest::TearDown();
    }

    // Replaces one number in the shipped global data, so the other settings keep their shipped
    // values. The fatal assertion leaves only this helper: after a failed load the calling test
    // goes on, with the failure recorded.
    static void SetTaskCount(int count) {
        std::ifstream file(Game::GlobalData::AssetPath());
        nlohmann::json data = nlohmann::json::parse(file);
        data["_taskCount"] = count;
        ASSERT_TRUE(Game::GlobalData::LoadAndInitialize(data.dump(), "GlobalData"));
    }

    // Kinds named in emptyTargetsOf keep their awards and info but get no targets: AssetText({0})
    // leaves kind 0 in the asset with nothing to pick as its target.
    static std::string AssetText(const std::vector<int>& emptyTargetsOf = {}) {
        nlohmann::ordered_json targets = nlohmann::ordered_json::array(), awards = nlohmann::ordered_json::array(),
                               infos = nlohmann::ordered_json::array();
        for (int kind = 0; kind < 10; ++kind) {
            const bool spending = kind == 6 || kind == 7;
            nlohmann::ordered_json values = spending ? nlohmann::ordered_json{100, 1000} : nlohmann::ordered_json{50, 100, 500};
            for (int empty : emptyTargetsOf)
                if (empty == kind) values = nlohmann::ordered_json::array();
            targets.push_back({{"taskType", kind}, {"possibleValues", values}});
            awards.push_back({{"taskType", kind}, {"possibleValues", {100, 200}}});
            infos.push_back({{"taskType", kind},
                             {"taskContent",
                              {{"taskDescriptionTable", "Texts"},
                               {"taskDescriptionKey", "Task_Kind" + std::to_string(kind)},
                               {"taskIcon", "sprites/icons/coin.png"},
                               {"awardType", kind == 4 || kind == 5 ? 1 : 0}}}});
        }
        nlohmann::ordered_json asset{
            {"_possibleTargetValues", targets}, {"_possiableAwardValues", awards}, {"_taskInfos", infos}};
        return asset.dump();
    }

    // Loads the asset, which initialises it: the list is built from what "Tasks" holds now.
    TaskManager& Load(const std::vector<int>& emptyTargetsOf = {}) {
        // The ASSERT macros need a function that returns void, so a failed load is thrown instead
        // and ends the test.
        TaskManager* manager = TaskManager::LoadAndInitialize(AssetText(emptyTargetsOf), "TaskManager").asset;
        if (!manager) throw std::runtime_error("the test asset did not load");
        return *manager;
    }

    void Store(const std::string& tasksText) { prefs->SaveTasksJsonString(tasksText); }
    std::string Stored() const { return prefs->GetTasksJsonString(); }

    // Member order and the absence of spaces matter, since tests compare this text with the stored
    // one byte for byte.
    static std::string Entry(int kind, int progress, int target, bool completed, int award) {
        return "{\"taskType\":" + std::to_string(kind) + ",\"taskProgress\":" + std::to_string(progress) +
               ",\"taskTarget\":" + std::to_string(target) + ",\"isTaskCompleted\":" + (completed ? "true" : "false") +
               ",\"awardAmount\":" + std::to_string(award) + "}";
    }
    // The comma goes before each entry but the first, so no entries give an empty array.
    static std::string List(const std::vector<std::string>& entries) {
        std::string text = "{\"tasks\":[";
        for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
        return text + "]}";
    }

    // The stored list as it must stand for the live one.
    static std::string ListOf(const TaskManager& manager) {
        std::vector<std::string> entries;
        for (const auto& task : manager.Tasks())
            entries.push_back(Entry(static_cast<int>(task->TaskType()), task->TaskProgress(), task->TaskTarget(),
                                    task->IsTaskCompleted(), task->AwardAmount()));
        return List(entries);
    }
    static std::vector<int> Kinds(const TaskManager& manager) {
        std::vector<int> kinds;
        for (const auto& task : manager.Tasks()) kinds.push_back(static_cast<int>(task->TaskType()));
        return kinds;
    }
    // Reads the index each mission reports, not its place in the list, so a missed renumbering
    // after a claim shows as 1, 2 where 0, 1 is due.
    static std::vector<int> Indices(const TaskManager& manager) {
        std::vector<int> indices;
        for (const auto& task : manager.Tasks()) indices.push_back(task->TaskIndex());
        return indices;
    }
    // Throws when the list holds no such mission, so a test should store the kind it asks for and
    // not count on the random draw.
    static TaskAbstract& Of(const TaskManager& manager, TaskType type) {
        for (const auto& task : manager.Tasks())
            if (task->TaskType() == type) return *task;
        throw std::runtime_error("no mission of that kind");
    }

    // A run's start as the game scene makes it: the character's events emptied, then the start.
    static void StartRun() {
        Ch::CharacterEvents::ResetActions();
        Game::GameEvents::GameStarted.Invoke();
    }

    // Declared first and so destroyed last: the folder outlives the store opened in it.
    TestSupport::StorageTempFolder temp;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Game::Services::LocalPersistentDataManager> prefs;
};

}  // namespace MissionTests
