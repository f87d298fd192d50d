/*
 * Keeps the player's mission list: loads it from the stored text, fills it up with random missions
 * of kinds not yet present, stores it and numbers it. Initialize and TaskClaimed both end in that
 * same top-up, save and renumber sequence. While missions run, their progress reaches SaveTasks
 * through the static save event, whose one handler looks up the live manager. The authored lists
 * are turned into maps by kind whenever they are needed, and a kind listed twice is refused there.
 */
#include "Services/Tasks/TaskManager.h"

#include <algorithm>
#include <stdexcept>

#include "GlobalData.h"
#include "PersistantKeys.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/RecordText.h"
#include "Services/Tasks/ContinueGameTask.h"
#include "Services/Tasks/CrouchTask.h"
#include "Services/Tasks/GatherCoinTask.h"
#include "Services/Tasks/GatherGemTask.h"
#include "Services/Tasks/JumpTask.h"
#include "Services/Tasks/ScoreWithoutCrouching.h"
#include "Services/Tasks/ScoreWithoutJumpingTask.h"
#include "Services/Tasks/SpendCoinTask.h"
#include "Services/Tasks/SpendGemTask.h"
#include "Services/Tasks/WatchAdTask.h"
#include "Utilities/ExtensionMethods.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Services::Tasks {

namespace {

namespace Data = Services::Data;
using Json = Data::RecordJson;

// Ten missions of about ninety characters each, with room to spare: the text never outgrows it.
constexpr std::size_t kTextRoom = 2048;
// One place per kind is enough for a topped-up list, since the top-up does not repeat a kind.
constexpr std::size_t kListRoom = TaskTypeCount;

std::string KindText(TaskType type) { return std::to_string(static_cast<int>(type)); }

// Indexes an authored list by kind. emplace does not overwrite, so a second entry for a kind is
// reported by an exception instead of being silently ignored.
std::map<TaskType, std::vector<int>> ValueView(const std::vector<PossibleValuesForTaskType>& list,
                                               std::string_view member) {
    std::map<TaskType, std::vector<int>> view;
    for (const PossibleValuesForTaskType& entry : list)
        if (!view.emplace(entry.TaskType(), entry.PossibleValues()).second)
            throw std::invalid_argument("TaskManager: task type " + KindText(entry.TaskType()) + " is listed twice in " +
                                        std::string(member));
    return view;
}

// An empty list is refused like a missing one, so that the random pick has something to choose
// from. The result points into the view, which must therefore outlive it.
const std::vector<int>& ValuesOf(const std::map<TaskType, std::vector<int>>& view, TaskType type,
                                 std::string_view member) {
    const auto it = view.find(type);
    if (it == view.end() || it->second.empty())
        throw std::out_of_range("TaskManager: no values for task type " + KindText(type) + " in " + std::string(member));
    return it->second;
}

// Reads the stored list entry by entry: an entry that does not read, or leaves a member out, is
// counted and dropped on its own instead of refusing the whole list.
class StoredListReader {
public:
    // Only a reference to the parsed root is kept, so the root must stay alive while the reader is
    // used.
    explicit StoredListReader(const Json& root) : _root(root) {}

    // SerializedTasks::VisitFields calls this with its "tasks" vector. Of three elements where the
    // second lacks its target, the first and third are kept in order and one is counted as
    // dropped.
    template <class R>
    void Records(std::string_view name, std::vector<R>& field) {
        const auto list = _root.find(name);
        // Leaving _found false lets ReadTasks tell a missing list from an empty one: the first is
        // unreadable, the second is a valid list without missions.
        if (list == _root.end() || !list->is_array()) return;
        _found = true;
        field.clear();
        for (const Json& element : *list) {
            // A new entry for each element keeps values of a half-read one from leaking into the
            // next.
            R entry;
            if (element.is_object()) {
                Data::RecordReader reader(element, Data::RecordReader::Missing::Unreadable);
                Data::VisitRecord(entry, reader);
                if (reader.Ok()) {
                    field.push_back(entry);
                    continue;
                }
            }
            ++_dropped;
        }
    }

    bool FoundList() const { return _found; }
    int Dropped() const { return _dropped; }

private:
    const Json& _root;
    bool _found = false;
    int _dropped = 0;
};

// Limits the missing-store warning to one until ResetProcessState, since SaveTasks can run after
// every counted event.
bool g_warnedNoStore = false;

}  // namespace

TaskManager::TaskManager() = default;

TaskManager::~TaskManager() = default;

void TaskManager::Initialize() {
    // The missions of an earlier list leave with their subscriptions before the new ones exist.
    if (TaskManager* previous = TryInstance(); previous && previous != this) previous->_tasks.clear();
    DataAssetSingleton::Initialize();
    Engine::Application::AddResetHook(Engine::ResetStage::Game, &ResetProcessState);
    SubscribeSaveOnce();
    // When the same object is initialized again, its old missions must drop their subscriptions
    // too, or they would count beside the newly loaded ones.
    _tasks.clear();
    _tasksText.reserve(kTextRoom);
    _stored.Tasks().reserve(kListRoom);

    const LocalPersistentDataManager* prefs = LocalPersistentDataManager::Instance();
    if (prefs && prefs->DoesTaskExist()) {
        try {
            _tasks = LoadTasks();
        } catch (const UnreadableTasksError&) {
            // Never the text: it is the player's own data.
            Engine::Debug::LogWarning(std::string("TaskManager: the stored \"") + std::string(PersistantKeys::Tasks) +
                                      "\" could not be read; a fresh mission list replaces it");
            _tasks.clear();
        }
    }
    TopUp();
    // A fresh or repaired list is stored at once, so the next start finds it. Saving before
    // numbering loses nothing, because indices are not part of the stored record.
    SaveTasks();
    Renumber();
}

// Erasing comes before the top-up, so the claimed kind is free to be drawn again. Claiming index 1
// of three moves the old index 2 to 1, and the new mission takes 2. An unknown index removes
// nothing, but the list is still topped up and stored.
void TaskManager::TaskClaimed(int taskIndex) {
    const auto it = std::find_if(_tasks.begin(), _tasks.end(),
                                 [taskIndex](const auto& task) { return task->TaskIndex() == taskIndex; });
    if (it != _tasks.end()) _tasks.erase(it);
    TopUp();
    SaveTasks();
    Renumber();
}

bool TaskManager::AnyTaskCompleted() const {
    return std::any_of(_tasks.begin(), _tasks.end(), [](const auto& task) { return task->IsTaskCompleted(); });
}

// Only adds missions: a list already longer than TaskCount is left as it is.
void TaskManager::TopUp() {
    // The first pick that fails ends the top-up; the list is still stored and numbered after it.
    try {
        // Without the lower bound of 0, a negative count would turn into a huge unsigned size and
        // the loop would run until no kind is left.
        const auto count = static_cast<std::size_t>(std::max(0, GlobalData::Instance()->TaskCount()));
        while (_tasks.size() < count) _tasks.push_back(CreateRandomTask());
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("TaskManager: the mission list could not be topped up: ") + e.what());
    }
}

// New missions start with index 0, so until this has run TaskClaimed could match the wrong one.
void TaskManager::Renumber() {
    for (std::size_t i = 0; i < _tasks.size(); ++i) _tasks[i]->SetTaskIndex(static_cast<int>(i));
}

// For callers without a reusable record; SaveTasks passes its own members to the other overload to
// keep their memory between saves.
void TaskManager::WriteTasks(const std::vector<std::unique_ptr<TaskAbstract>>& tasks, std::string& text) {
    SerializedTasks stored;
    WriteTasks(tasks, stored, text);
}

void TaskManager::WriteTasks(const std::vector<std::unique_ptr<TaskAbstract>>& tasks, SerializedTasks& stored,
                             std::string& text) {
    std::vector<SerializedTask>& entries = stored.Tasks();
    // clear keeps the vector's capacity, so repeated saves of a list this size need no new
    // allocation for the entries.
    entries.clear();
    for (const auto& task : tasks)
        entries.emplace_back(task->TaskType(), task->TaskProgress(), task->TaskTarget(), task->IsTaskCompleted(),
                             task->AwardAmount());
    Data::RecordText::WriteTo(text, stored);
}

// Also the handler behind every mission's save request, so it runs during play and rewrites the
// whole list each time. _saveCount rises only when the text was handed to the store.
void TaskManager::SaveTasks() {
    WriteTasks(_tasks, _stored, _tasksText);
    LocalPersistentDataManager* prefs = LocalPersistentDataManager::Instance();
    if (!prefs) {
        if (!g_warnedNoStore)
            Engine::Debug::LogWarning("TaskManager: no local persistent data manager; the missions are not stored");
        g_warnedNoStore = true;
        return;
    }
    prefs->SaveTasksJsonString(_tasksText);
    ++_saveCount;
}

std::vector<std::unique_ptr<TaskAbstract>> TaskManager::LoadTasks() const {
    const LocalPersistentDataManager* prefs = LocalPersistentDataManager::Instance();
    if (!prefs) return {};
    return ReadTasks(prefs->GetTasksJsonString());
}

// Fails as a whole only when the root is not an object or has no "tasks" array; anything wrong
// with a single entry costs just that entry. The stored order is kept.
std::vector<std::unique_ptr<TaskAbstract>> TaskManager::ReadTasks(std::string_view text) const {
    std::vector<std::unique_ptr<TaskAbstract>> tasks;
    // Built before the text is parsed, so a kind authored twice throws here whatever the text
    // holds.
    const std::map<TaskType, TaskInfo> infos = TaskInfos();
    // With exceptions switched off, malformed text yields a discarded value, which the is_object
    // test below rejects together with arrays and plain numbers.
    const Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) throw UnreadableTasksError();
    SerializedTasks stored;
    StoredListReader reader(root);
    Data::VisitRecord(stored, reader);
    if (!reader.FoundList()) throw UnreadableTasksError();
    int dropped = reader.Dropped();
    for (const SerializedTask& entry : stored.Tasks()) {
        // The kind is cast to the enum only after the range check. A known kind without authored
        // content is dropped as well, since there is nothing to show or pay it with.
        const auto info = entry.IsKnownKind() ? infos.find(entry.TaskType()) : infos.end();
        if (info == infos.end()) {
            ++dropped;
            continue;
        }
        tasks.push_back(CreateTask(info->first, info->second, entry.TaskTarget(), entry.AwardAmount(),
                                   entry.TaskProgress(), entry.IsTaskCompleted()));
    }
    if (dropped > 0)
        Engine::Debug::LogWarning("TaskManager: " + std::to_string(dropped) + " stored missions of \"" +
                                  std::string(PersistantKeys::Tasks) +
                                  "\" were dropped: an unknown kind or an unreadable entry");
    return tasks;
}

// Draws a kind that is not in the list, then a target and an award from that kind's values. A
// missing piece of authored data throws, which TopUp logs and takes as its end.
std::unique_ptr<TaskAbstract> TaskManager::CreateRandomTask() const {
    std::vector<TaskType> candidates;
    for (int kind = 0; kind < TaskTypeCount; ++kind) {
        const auto type = static_cast<TaskType>(kind);
        const bool present = std::any_of(_tasks.begin(), _tasks.end(),
                                         [type](const auto& task) { return task->TaskType() == type; });
        if (!present) candidates.push_back(type);
    }
    // Reached when TaskCount asks for more missions than there are kinds.
    if (candidates.empty()) throw std::out_of_range("TaskManager: every kind of mission is in the list already");
    // These maps must be named locals: ValuesOf returns references into them.
    const auto targets = PossibleTargetValues();
    const auto awards = PossibleAwardValues();
    const auto infos = TaskInfos();
    const TaskType type = Utilities::ExtensionMethods::GetRandom(candidates);
    const int target = Utilities::ExtensionMethods::GetRandom(ValuesOf(targets, type, "_possibleTargetValues"));
    const int award = Utilities::ExtensionMethods::GetRandom(ValuesOf(awards, type, "_possiableAwardValues"));
    const auto info = infos.find(type);
    if (info == infos.end()) throw std::out_of_range("TaskManager: no task info for task type " + KindText(type));
    return CreateTask(type, info->second, target, award, 0, false);
}

// The parameter order differs from the constructors', which take progress, target, completed,
// award. Three of the values are plain ints, so a swapped pair would still compile.
std::unique_ptr<TaskAbstract> TaskManager::CreateTask(TaskType taskType, const TaskInfo& taskInfo, int taskTarget,
                                                      int awardAmount, int taskProgress, bool isTaskCompleted) {
    const TaskInfo& i = taskInfo;
    const int p = taskProgress, t = taskTarget, a = awardAmount;
    const bool c = isTaskCompleted;
    // A kind added to the enum needs a case here; without one it falls through to the throw below.
    switch (taskType) {
        case TaskType::GatherCoin: return std::make_unique<GatherCoinTask>(i, p, t, c, a);
        case TaskType::GatherGem: return std::make_unique<GatherGemTask>(i, p, t, c, a);
        case TaskType::Jump: return std::make_unique<JumpTask>(i, p, t, c, a);
        case TaskType::Crouch: return std::make_unique<CrouchTask>(i, p, t, c, a);
        case TaskType::ScoreWithoutJumping: return std::make_unique<ScoreWithoutJumpingTask>(i, p, t, c, a);
        case TaskType::ScoreWithoutCrouching: return std::make_unique<ScoreWithoutCrouching>(i, p, t, c, a);
        case TaskType::SpendCoin: return std::make_unique<SpendCoinTask>(i, p, t, c, a);
        case TaskType::SpendGem: return std::make_unique<SpendGemTask>(i, p, t, c, a);
        case TaskType::WatchAd: return std::make_unique<WatchAdTask>(i, p, t, c, a);
        case TaskType::ContinueGame: return std::make_unique<ContinueGameTask>(i, p, t, c, a);
    }
    throw std::out_of_range("taskType");
}

// Leaves one entry per kind with empty value lists. CreateRandomTask throws for such a kind until
// its targets and awards are filled in.
void TaskManager::GenerateFieldsFromScratch() {
    _possibleTargetValues.clear();
    _possiableAwardValues.clear();
    _taskInfos.clear();
    for (int kind = 0; kind < TaskTypeCount; ++kind) {
        const auto type = static_cast<TaskType>(kind);
        _possibleTargetValues.push_back(PossibleValuesForTaskType{type, {}});
        _possiableAwardValues.push_back(PossibleValuesForTaskType{type, {}});
        TaskInfo info;
        info.taskType = type;
        _taskInfos.push_back(std::move(info));
    }
}

std::map<TaskType, std::vector<int>> TaskManager::PossibleTargetValues() const {
    return ValueView(_possibleTargetValues, "_possibleTargetValues");
}

std::map<TaskType, std::vector<int>> TaskManager::PossibleAwardValues() const {
    return ValueView(_possiableAwardValues, "_possiableAwardValues");
}

// Copies the content into a new map on each call, so a changed _taskInfos shows at the next call
// without any cache to refresh.
std::map<TaskType, TaskInfo> TaskManager::TaskInfos() const {
    std::map<TaskType, TaskInfo> view;
    for (const TaskInfo& info : _taskInfos)
        if (!view.emplace(info.TaskType(), info).second)
            throw std::invalid_argument("TaskManager: task type " + KindText(info.TaskType()) +
                                        " is listed twice in _taskInfos");
    return view;
}

// Duplicates are not checked here but when the maps are next built. Missions already in the list
// keep the content they copied when created.
void TaskManager::SetLists(std::vector<PossibleValuesForTaskType> targets, std::vector<PossibleValuesForTaskType> awards,
                           std::vector<TaskInfo> infos) {
    _possibleTargetValues = std::move(targets);
    _possiableAwardValues = std::move(awards);
    _taskInfos = std::move(infos);
}

// The handler captures no manager and looks up the live one at each raise, so a single
// subscription serves successive managers and does nothing when there is none.
void TaskManager::SubscribeSaveOnce() {
    if (_saveSubscribed) return;
    _saveSubscribed = true;
    TaskAbstract::OnTaskSaveToDisk.Subscribe([] {
        if (TaskManager* manager = TryInstance()) manager->SaveTasks();
    });
}

// The flag must fall together with the cleared event: if it stayed true, the next Initialize would
// skip subscribing and progress would no longer be stored. Missions are freed without a save, so
// the stored list stays as last written.
void TaskManager::ResetProcessState() {
    if (TaskManager* manager = TryInstance()) manager->_tasks.clear();
    TaskAbstract::OnTaskSaveToDisk.Clear();
    _saveSubscribed = false;
    _saveCount = 0;
    g_warnedNoStore = false;
}

}  // namespace TulverminkRemaster::Services::Tasks
