#pragma once
#include <optional>
#include <vector>

#include "UI/Components/LeaderboardPlayerComponentData.h"
#include "UI/Panels/Leaderboard/FetchingPanel.h"
#include "engine/storage/TimeSpan.h"

namespace TulverminkRemaster::UI {

// What one leaderboard fetch found.
struct LeaderboardPanelDataContent {
    bool IsPlayerLoggedIn = false;
    bool IsPlayerConnected = false;
    Engine::TimeSpan RemainingTime;
    // One per row, in display order.
    std::vector<UI::LeaderboardPlayerComponentData> LeaderboardPlayerComponentData;
    bool IsPlayerInLeaderboard = false;
    // The player's own row, when the player is not among the rows; none when the fetch failed.
    std::optional<UI::LeaderboardPlayerComponentData> PlayerData;
};

// A leaderboard opening's record.
struct LeaderboardPanelData : FetchingPanelData<LeaderboardPanelDataContent> {};

}  // namespace TulverminkRemaster::UI
