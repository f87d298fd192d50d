#pragma once
#include <optional>

#include "Services/Player/Data/Responses/LearnTicketStatusRes.h"
#include "UI/Panels/Leaderboard/FetchingPanel.h"

namespace TulverminkRemaster::UI {

// What one ticket-status fetch found.
struct TicketPanelDataContent {
    bool IsPlayerLoggedIn = false;
    bool IsPlayerConnected = false;
    // The status reply; none unless connected.
    std::optional<Services::Data::LearnTicketStatusRes> LearnTicketStatusRes;
};

// A ticket panel opening's record.
struct TicketPanelData : FetchingPanelData<TicketPanelDataContent> {};

}  // namespace TulverminkRemaster::UI
