/*
 * Fetches the ranking and turns the reply into what the leaderboard panel shows. GenerateData only
 * prepares the record; the request goes out when the panel starts the record's fetch.
 * StartFetchingData then waits for the reply, has MakeContent sort and mark the rows, and raises
 * the shared event with the result.
 */
#include "UI/Panels/Leaderboard/LeaderboardPanelDataGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Services/BackendSettings.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/RequestMaker.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {

// Returns null after a warning that ends in `what`, so callers must check the result.
Services::PlayerDataController* Player(const char* what) {
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) Engine::Debug::LogWarning(std::string("The leaderboard has no PlayerDataController to ") + what);
    return player;
}

// A missing controller counts as logged out and, unlike in Player, is not logged.
bool LoggedIn() {
    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    return player && player->IsLocalPlayerLoggedIn();
}

}  // namespace

LeaderboardPanelData LeaderboardPanelDataGenerator::GenerateData() {
    // Logged in or not is read when the fetch starts.
    return MakeFetchingRecord<LeaderboardPanelData>([](std::shared_ptr<LeaderboardPanelData::Fetched> event) {
        return StartFetchingData(std::move(event), LoggedIn());
    });
}

// The event is taken by value so that the coroutine holds its own share of it across the wait,
// even if the panel has moved on to another record.
Engine::Task<> LeaderboardPanelDataGenerator::StartFetchingData(
    std::shared_ptr<LeaderboardPanelData::Fetched> onDataFetched, bool withPlayer) {
    std::optional<Services::Data::LeaderboardRes> reply;
    if (withPlayer) {
        Services::Data::TokenReqData req;
        if (Services::PlayerDataController* player = Player("read the token from"))
            req.SetToken(player->GetToken());
        reply = co_await Services::RequestMaker::MakeRequest<Services::Data::LeaderboardRes>(
            Services::BackendSettings::LeaderboardURL(), std::move(req), Services::BackendSettings::TIMEOUT);
    } else {
        reply = co_await Services::RequestMaker::MakeGetRequest<Services::Data::LeaderboardRes>(
            Services::BackendSettings::LeaderboardWithoutUserURL(), Services::BackendSettings::TIMEOUT);
    }
    // The clock is read after the reply arrives, so the time left does not include the time spent
    // waiting.
    const LeaderboardPanelDataContent content = MakeContent(reply, Engine::DateTime::UtcNow());
    // A failed fetch is handed on too, with IsPlayerConnected false; without that call the panel
    // would stay on its loading circle.
    onDataFetched->Invoke(content);
}

LeaderboardPanelDataContent LeaderboardPanelDataGenerator::MakeContent(
    const std::optional<Services::Data::LeaderboardRes>& reply, Engine::DateTime now) {
    LeaderboardPanelDataContent content;
    if (!reply) return content;
    content.IsPlayerConnected = true;
    content.RemainingTime = reply->EventEnd() - now;

    // A reply without its list reads as an empty one; the own-row rules still apply.
    std::vector<Services::Data::Leaderboard> places = reply->Leaderboard();
    // The sort is stable, so equal scores keep the order of the reply: 50, 80, 50 becomes 80, then
    // the first 50, then the second.
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.Score() > b.Score(); });
    const int biletCount = reply->BiletCount();
    const int userRank = reply->UserRank();
    content.LeaderboardPlayerComponentData.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int order = static_cast<int>(i) + 1;
        LeaderboardPlayerComponentData row;
        // The index starts at 0, so a count of 2 marks the rows with order 1 and 2.
        row.IsBilet = static_cast<int>(i) < biletCount;
        row.Order = order;
        // The rank is compared with the place after sorting, which starts at 1, so a rank of 0
        // matches no row. With 10 rows, rank 3 marks the third and rank 14 marks none, which leads
        // to the own row below.
        row.IsPlayer = order == userRank;
        row.Name = places[i].Username();
        row.Score = places[i].Score();
        content.IsPlayerInLeaderboard = content.IsPlayerInLeaderboard || row.IsPlayer;
        content.LeaderboardPlayerComponentData.push_back(std::move(row));
    }
    // This row is built for a logged-out player as well; the panel decides by the login flag
    // whether to show it.
    if (!content.IsPlayerInLeaderboard) {
        LeaderboardPlayerComponentData own;
        own.IsBilet = false;
        own.IsPlayer = true;
        if (Services::PlayerDataController* player = Player("name the own row")) own.Name = player->GetUsername();
        own.Order = userRank;
        own.Score = reply->UserScore();
        content.PlayerData = std::move(own);
    }
    // Read again here, so a login or logout during the wait shows in the content even though the
    // request was chosen earlier.
    content.IsPlayerLoggedIn = LoggedIn();
    return content;
}

}  // namespace TulverminkRemaster::UI
