#pragma once
#include <string>

#include "BuyType.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::UI {

// One mission as its row shows it; TaskIndex is its identity for the claim.
struct TaskPanelContentData {
    int TaskIndex = 0;
    Engine::AssetReference TaskIcon;
    std::string TaskDescription;
    int TaskProgress = 0;
    int TaskGoal = 0;
    bool IsTaskCompleted = false;
    BuyType AwardType = BuyType::Coin;
    int AwardAmount = 0;
};

}  // namespace TulverminkRemaster::UI
