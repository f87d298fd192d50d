#pragma once
#include <memory>

#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/Leaderboard/TicketPanelData.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::UI {

// The ticket panel's live record: its fetch asks "/getuserticketstatus" with the token when an
// account is logged in, and sends nothing otherwise.
class TicketPanelDataGenerator : public PanelDataGeneratorSingleton<TicketPanelDataGenerator, TicketPanelData> {
public:
    TicketPanelDataGenerator() = default;
    TicketPanelData GenerateData() override;

    static Engine::Task<> StartFetchingData(std::shared_ptr<TicketPanelData::Fetched> onDataFetched);
};

}  // namespace TulverminkRemaster::UI
