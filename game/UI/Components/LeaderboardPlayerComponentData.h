#pragma once
#include <string>

namespace TulverminkRemaster::UI {

// One leaderboard row as the leaderboard panel's generator fills it.
struct LeaderboardPlayerComponentData {
    bool IsBilet = false;  // shows the prize-ticket mark instead of a rank
    int Order = -1;        // the rank; -1 is no rank
    std::string Name;
    int Score = 0;
    bool IsPlayer = false;  // the player's own row
};

}  // namespace TulverminkRemaster::UI
