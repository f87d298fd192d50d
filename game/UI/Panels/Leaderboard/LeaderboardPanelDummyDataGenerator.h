#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelData.h"

namespace TulverminkRemaster::UI {

// The leaderboard's placeholder record: nothing to fetch.
class LeaderboardPanelDummyDataGenerator : public IPanelDataGenerator<LeaderboardPanelData> {
public:
    LeaderboardPanelData GenerateData() override { return LeaderboardPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
