/*
 * Adds the amount of each gem payment to the mission's progress and ignores payments in another
 * currency.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "GameEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the gems paid, in any purchase or continue.
class SpendGemTask final : public DirectDescriptionTask {
public:
    SpendGemTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : DirectDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // The whole amount counts at once: a payment of 5 moves progress by 5, up to the target.
        Listen(GameEvents::MoneySpend, [this](BuyType type, int amount) {
            if (type == BuyType::Gem) Count(amount);
        });
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
