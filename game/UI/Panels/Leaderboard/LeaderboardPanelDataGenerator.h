#pragma once
#include <memory>

#include "Services/Player/Data/Responses/LeaderboardRes.h"
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelData.h"
#include "engine/storage/DateTime.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::UI {

// The leaderboard's live record: its fetch asks "/leaderboard" with the token when an account is
// logged in (read when the fetch starts), else "/leaderboardpure", and hands the ranking on.
class LeaderboardPanelDataGenerator
    : public PanelDataGeneratorSingleton<LeaderboardPanelDataGenerator, LeaderboardPanelData> {
public:
    LeaderboardPanelDataGenerator() = default;
    LeaderboardPanelData GenerateData() override;

    static Engine::Task<> StartFetchingData(std::shared_ptr<LeaderboardPanelData::Fetched> onDataFetched,
                                            bool withPlayer);
    // The content of a reply (none: the fetch failed), ranked at `now`.
    static LeaderboardPanelDataContent MakeContent(const std::optional<Services::Data::LeaderboardRes>& reply,
                                                   Engine::DateTime now);
};

}  // namespace TulverminkRemaster::UI
