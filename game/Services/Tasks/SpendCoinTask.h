/*
 * Adds the amount of each coin payment to the mission's progress and ignores payments in another
 * currency.
 */
#pragma once
#include "Services/Tasks/TaskAbstract.h"
#include "GameEvents.h"

namespace TulverminkRemaster::Services::Tasks {

// Counts the coins paid, in any purchase or continue.
class SpendCoinTask final : public DirectDescriptionTask {
public:
    SpendCoinTask(const TaskInfo& taskInfo, int taskProgress, int taskTarget, bool isTaskCompleted, int awardAmount)
        : DirectDescriptionTask(taskInfo, taskProgress, taskTarget, isTaskCompleted, awardAmount) {
        // The whole amount counts at once: a payment of 300 moves progress by 300, up to the
        // target.
        Listen(GameEvents::MoneySpend, [this](BuyType type, int amount) {
            if (type == BuyType::Coin) Count(amount);
        });
    }
};

}  // namespace TulverminkRemaster::Services::Tasks
