#pragma once
#include <array>
#include <string>

#include "BuyType.h"
#include "Services/Tasks/TaskInfo.h"
#include "engine/core/Event.h"

namespace TulverminkRemaster::Services::Tasks {

// One mission: what it counts, how far it is and what it pays. A mission listens to the events
// that advance it only while it is alive: the mission manager owns it, and a mission leaving the
// list (claimed, or replaced by a reload) drops every subscription as it is freed.
class TaskAbstract {
public:
    // Raised whenever a mission's progress should be stored; the mission manager stores its list.
    static inline Engine::Event<> OnTaskSaveToDisk;

    TaskAbstract(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount);
    virtual ~TaskAbstract();
    TaskAbstract(const TaskAbstract&) = delete;
    TaskAbstract& operator=(const TaskAbstract&) = delete;

    const std::string& TaskDescriptionKey() const { return _taskDescriptionKey; }
    const std::string& TaskDescriptionTable() const { return _taskDescriptionTable; }
    Tasks::TaskType TaskType() const { return _taskType; }
    const Engine::AssetReference& TaskIcon() const { return _taskIcon; }
    BuyType AwardType() const { return _awardType; }
    int TaskTarget() const { return _taskTarget; }
    int AwardAmount() const { return _awardAmount; }
    bool IsTaskCompleted() const { return _isTaskCompleted; }
    void SetIsTaskCompleted(bool completed) { _isTaskCompleted = completed; }
    int TaskProgress() const { return _taskProgress; }
    void SetTaskProgress(int progress) { _taskProgress = progress; }
    int TaskIndex() const { return _taskIndex; }
    void SetTaskIndex(int index) { _taskIndex = index; }

    // The localized description, with the target as its one argument.
    virtual std::string TaskDescription() const = 0;

protected:
    // The counting rule: add n unless completed, complete at the target (never showing more),
    // and store the list after every counted event.
    void Count(int n);
    static void SaveToDisk();

    // Subscribes for the mission's life; the slot is kept so the subscription can be replaced.
    template <class... A, class F>
    int Listen(Engine::Event<A...>& event, F handler) {
        const int slot = Reserve();
        Replace(slot, event, std::move(handler));
        return slot;
    }
    // A slot to fill later with Replace.
    int Reserve() { return _subscriptionCount++; }
    // Drops what the slot held (nothing happens for a subscription its event has cleared) and
    // subscribes the handler in its place.
    template <class... A, class F>
    void Replace(int slot, Engine::Event<A...>& event, F handler) {
        Subscription& s = _subscriptions.at(static_cast<std::size_t>(slot));
        s.Drop();
        s.event = &event;
        s.token = event.Subscribe(typename Engine::Event<A...>::Handler(std::move(handler)));
        s.unsubscribe = [](void* e, Engine::EventToken token) { static_cast<Engine::Event<A...>*>(e)->Unsubscribe(token); };
    }
    // Counts 1 for every raise of `runEvent`, subscribed anew at each run start, since the
    // character's events are emptied as every run starts.
    void CountEachRunOn(Engine::Event<>& runEvent);

    std::string _taskDescriptionKey;
    std::string _taskDescriptionTable;
    Engine::AssetReference _taskIcon;
    BuyType _awardType = BuyType::Coin;
    Tasks::TaskType _taskType = Tasks::TaskType::GatherCoin;
    int _taskProgress = 0;
    int _taskTarget = 0;
    bool _isTaskCompleted = false;
    int _awardAmount = 0;
    int _taskIndex = 0;

private:
    struct Subscription {
        void* event = nullptr;
        Engine::EventToken token;
        void (*unsubscribe)(void*, Engine::EventToken) = nullptr;
        void Drop() {
            if (event && token) unsubscribe(event, token);
            event = nullptr;
            token = {};
        }
    };
    std::array<Subscription, 4> _subscriptions{};
    int _subscriptionCount = 0;
};

// The description is the authored entry with the target filled in ("Collect {0} coins").
class DirectDescriptionTask : public TaskAbstract {
public:
    using TaskAbstract::TaskAbstract;
    std::string TaskDescription() const override;
};

// The same lookup; the authored entries count times ("Jump {0} times").
class TimesDescriptionTask : public TaskAbstract {
public:
    using TaskAbstract::TaskAbstract;
    std::string TaskDescription() const override;
};

}  // namespace TulverminkRemaster::Services::Tasks
