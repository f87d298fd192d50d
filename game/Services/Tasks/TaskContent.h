#pragma once
#include <string>

#include "BuyType.h"
#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::Services::Tasks {

// How a kind of mission is shown and paid: its description entry, its icon and its reward's
// currency. Authored once per kind in the mission manager's asset.
class TaskContent {
public:
    const std::string& TaskDescriptionTable() const { return taskDescriptionTable; }
    const std::string& TaskDescriptionKey() const { return taskDescriptionKey; }
    const Engine::AssetReference& TaskIcon() const { return taskIcon; }
    BuyType AwardType() const { return awardType; }

    template <class V>
    void VisitMembers(V& v) {
        v("taskDescriptionTable", taskDescriptionTable);
        v("taskDescriptionKey", taskDescriptionKey);
        v("taskIcon", taskIcon);
        v("awardType", awardType);
    }

    std::string taskDescriptionTable = "Texts";
    std::string taskDescriptionKey;
    Engine::AssetReference taskIcon;
    BuyType awardType = BuyType::Coin;
};

}  // namespace TulverminkRemaster::Services::Tasks
