/*
 * Builds a ticket record whose fetch asks the backend for the player's ticket status and hands the
 * finished content to the record's shared event, on the logged-out path as well as the logged-in
 * one.
 */
#include "UI/Panels/Leaderboard/TicketPanelDataGenerator.h"

#include <utility>

#include "Services/BackendSettings.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/RequestMaker.h"

namespace TulverminkRemaster::UI {

TicketPanelData TicketPanelDataGenerator::GenerateData() {
    return MakeFetchingRecord<TicketPanelData>(&StartFetchingData);
}

Engine::Task<> TicketPanelDataGenerator::StartFetchingData(std::shared_ptr<TicketPanelData::Fetched> onDataFetched) {
    TicketPanelDataContent content;
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player || !player->IsLocalPlayerLoggedIn()) {
        // Logged out: no request at all.
        onDataFetched->Invoke(content);
        co_return;
    }
    content.IsPlayerLoggedIn = true;
    Services::Data::TokenReqData req;
    req.SetToken(player->GetToken());
    content.LearnTicketStatusRes = co_await Services::RequestMaker::MakeRequest<Services::Data::LearnTicketStatusRes>(
        Services::BackendSettings::LearnTicketStatusURL(), std::move(req), Services::BackendSettings::TIMEOUT);
    // An empty reply leaves this false while IsPlayerLoggedIn stays true, which is how a listener
    // tells a failed request from a logged-out player.
    content.IsPlayerConnected = content.LearnTicketStatusRes.has_value();
    onDataFetched->Invoke(content);
}

}  // namespace TulverminkRemaster::UI
