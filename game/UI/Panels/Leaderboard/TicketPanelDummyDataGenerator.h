#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/Leaderboard/TicketPanelData.h"

namespace TulverminkRemaster::UI {

// The ticket panel's placeholder record: nothing to fetch.
class TicketPanelDummyDataGenerator : public IPanelDataGenerator<TicketPanelData> {
public:
    TicketPanelData GenerateData() override { return TicketPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
