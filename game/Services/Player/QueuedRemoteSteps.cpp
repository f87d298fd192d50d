#include "Services/Player/QueuedRemoteSteps.h"

#include <utility>

#include "Services/BackendSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/CurrentEvent.h"
#include "Services/Player/Data/Requests/AddNonConsumablePurchasedItemReqData.h"
#include "Services/Player/Data/Requests/SelectCharacterReqData.h"
#include "Services/Player/Data/Requests/SelectMapReqData.h"
#include "Services/Player/Data/Requests/SetCoinReqData.h"
#include "Services/Player/Data/Requests/SetGemReqData.h"
#include "Services/Player/Data/Requests/SetHighScoreReqData.h"
#include "Services/Player/Data/Requests/SetUserReqData.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/Data/Responses/EventResData.h"
#include "Services/Player/Data/Responses/SuccessResData.h"
#include "Services/Player/RecordRequestFill.h"
#include "Services/RequestMaker.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Services {

using Data::PlayerData;

struct QueuedRemoteSteps::State {
    General::TaskQueue queue;
    bool outOfStep = false;
    bool remoteIsOlder = false;
    std::optional<Data::GetUserResData> offer;
    int comparedVersion = 0;  // the local version the offer was compared with
    // Set when the record is switched to another account: this controller's steps keep the token
    // of their own account.
    std::optional<std::string> frozenToken;
};

namespace {

using StatePtr = std::shared_ptr<QueuedRemoteSteps::State>;

std::optional<PlayerData> StoredRecord() {
    LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    if (!store) return std::nullopt;
    return store->GetLocalPlayerRecord();
}

std::string TokenNow(const QueuedRemoteSteps::State& s) {
    if (s.frozenToken) return *s.frozenToken;
    const std::optional<PlayerData> record = StoredRecord();
    return record ? record->Token() : std::string();
}

Data::SetUserReqData ToSetUser(const PlayerData& record) {
    Data::SetUserReqData req;
    req.SetToken(record.Token());
    // The selected map is not part of a whole-record push.
    FillFromRecord(req, record);
    return req;
}

Engine::Task<void> Push(StatePtr s, PlayerData record) {
    const std::optional<Data::SuccessResData> reply = co_await RequestMaker::MakeRequest<Data::SuccessResData>(
        BackendSettings::SetPlayerDataURL(), ToSetUser(record), BackendSettings::TIMEOUT);
    if (reply && reply->Success()) s->outOfStep = false;
}

// One single-field step: the whole snapshot while out of step, otherwise its own request with
// the token of now (or the frozen one).
template <class Req, class Fill>
Engine::Task<void> FieldStep(StatePtr s, std::string url, Fill fill, PlayerData snapshot) {
    if (s->outOfStep) {
        co_await Push(s, std::move(snapshot));
        co_return;
    }
    Req req;
    fill(req);
    req.SetToken(TokenNow(*s));
    const std::optional<Data::SuccessResData> reply =
        co_await RequestMaker::MakeRequest<Data::SuccessResData>(std::move(url), std::move(req), BackendSettings::TIMEOUT);
    if (!reply || !reply->Success()) s->outOfStep = true;
}

// With no usable backend address every request is refused on the spot: a step then only notes
// that the backend is behind, as its refused request would, without building one (a run's
// coins and scores would otherwise copy the record and allocate in the frame for nothing).
bool OfflineStep(QueuedRemoteSteps::State& s) {
    if (BackendSettings::IsUsable()) return false;
    s.outOfStep = true;
    return true;
}

template <class Req, class Fill>
void EnqueueField(const StatePtr& s, std::string (*url)(), Fill fill, const PlayerData& snapshot) {
    if (OfflineStep(*s)) return;
    s->queue.Enqueue([s, url, fill, snapshot = snapshot]() {
                return FieldStep<Req>(s, url(), fill, snapshot);
            })
        .Forget();
}

Engine::Task<void> FetchEvent() {
    const std::optional<Data::EventResData> reply =
        co_await RequestMaker::MakeGetRequest<Data::EventResData>(BackendSettings::GetEventDataUrl(), BackendSettings::TIMEOUT);
    if (!reply) co_return;
    // A reply without a real window would replace a good stored event and park every later score.
    if (reply->StartDate().Ticks() < 0 || reply->StartDate().Ticks() >= reply->EndDate().Ticks()) {
        Engine::Debug::LogWarning("The backend's current event has no valid window; the stored event is kept");
        co_return;
    }
    LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    if (!store) co_return;
    Data::CurrentEvent currentEvent;
    currentEvent.SetId(reply->Id());
    currentEvent.SetStartDate(reply->StartDate());
    currentEvent.SetEndDate(reply->EndDate());
    store->SetCurrentEvent(currentEvent);
}

Engine::Task<void> VersionCheck(StatePtr s) {
    const std::optional<PlayerData> local = StoredRecord();
    if (!local) co_return;
    Data::TokenReqData req;
    req.SetToken(local->Token());
    const Engine::HttpResult result =
        co_await BackendSettings::Send(Engine::HttpMethod::Post, BackendSettings::GetPlayerDataURL(),
                                       Data::RecordText::Write(req), BackendSettings::VERSION_CHECK_TIMEOUT);
    // A reply without its version says nothing about the backend copy.
    if (result.outcome != Engine::HttpOutcome::Completed || result.status != 200 ||
        !RequestMaker::ReplyHasMember(result.text, "version"))
        co_return;
    std::optional<Data::GetUserResData> remote = RequestMaker::ReadReply<Data::GetUserResData>(result);
    if (!remote) co_return;
    s->remoteIsOlder = remote->Version() < local->Version();
    if (remote->Version() > local->Version()) {
        s->offer = std::move(remote);
        s->comparedVersion = local->Version();
    }
    // Another account took over while the check ran: nothing of this one is pushed.
    if (!s->remoteIsOlder || s->frozenToken) co_return;
    // Queued, so the push cannot overtake a newer step, and the flag is set before it waits.
    s->outOfStep = true;
    const std::optional<PlayerData> now = StoredRecord();
    const PlayerData record = now ? *now : *local;
    s->queue.Enqueue([s, record]() { return Push(s, record); }).Forget();
}

}  // namespace

QueuedRemoteSteps::QueuedRemoteSteps() : _state(std::make_shared<State>()) {}

void QueuedRemoteSteps::SetPlayerRemoteAsync(const PlayerData& record) {
    StatePtr s = _state;
    if (OfflineStep(*s)) return;
    s->queue.Enqueue([s, record = record]() { return Push(s, record); }).Forget();
}

void QueuedRemoteSteps::SetCoinRemoteAsync(int coin, const PlayerData& snapshot) {
    EnqueueField<Data::SetCoinReqData>(_state, &BackendSettings::SetCoinURL,
                                       [coin](Data::SetCoinReqData& r) { r.SetCoin(coin); }, snapshot);
}

void QueuedRemoteSteps::SetGemRemoteAsync(int gem, const PlayerData& snapshot) {
    EnqueueField<Data::SetGemReqData>(_state, &BackendSettings::SetGemURL,
                                      [gem](Data::SetGemReqData& r) { r.SetGem(gem); }, snapshot);
}

void QueuedRemoteSteps::SetHighScoreRemoteAsync(const Data::ScoreData& score, const PlayerData& snapshot) {
    EnqueueField<Data::SetHighScoreReqData>(
        _state, &BackendSettings::SetHighScoreURL,
        [score](Data::SetHighScoreReqData& r) {
            r.SetScore(score.Score());
            r.SetDate(score.Date());
            r.SetCollectedCoin(score.CollectedCoin());
            r.SetCollectedGem(score.CollectedGem());
            r.SetMovements(score.Movements());
        },
        snapshot);
}

void QueuedRemoteSteps::SetSelectedCharacterRemoteAsync(NonConsumableItemID characterID, const PlayerData& snapshot) {
    EnqueueField<Data::SelectCharacterReqData>(
        _state, &BackendSettings::SelectCharacterURL,
        [characterID](Data::SelectCharacterReqData& r) { r.SetSelectedCharacter(characterID); }, snapshot);
}

void QueuedRemoteSteps::SetSelectedMapRemoteAsync(NonConsumableItemID mapID, const PlayerData& snapshot) {
    EnqueueField<Data::SelectMapReqData>(_state, &BackendSettings::SelectMapURL,
                                         [mapID](Data::SelectMapReqData& r) { r.SetSelectedMap(mapID); }, snapshot);
}

void QueuedRemoteSteps::AddNonConsumablePurchasedItemIDRemoteAsync(NonConsumableItemID itemID,
                                                                   const PlayerData& snapshot) {
    EnqueueField<Data::AddNonConsumablePurchasedItemReqData>(
        _state, &BackendSettings::AddNonConsumablePurchasedItemURL,
        [itemID](Data::AddNonConsumablePurchasedItemReqData& r) { r.SetPurchasedNonConsumableItem(itemID); }, snapshot);
}

void QueuedRemoteSteps::TryFetchCurrentEventData() { FetchEvent().Forget(); }

void QueuedRemoteSteps::CheckRemoteIfRemoteIsNew() { VersionCheck(_state).Forget(); }

void QueuedRemoteSteps::FreezeToken() {
    if (_state->frozenToken) return;
    const std::optional<PlayerData> record = StoredRecord();
    _state->frozenToken = record ? record->Token() : std::string();
}

bool QueuedRemoteSteps::ShouldUpdateRemoteDataBySendingPlayerData() const { return _state->outOfStep; }

std::optional<Data::GetUserResData> QueuedRemoteSteps::NewRemotePlayerData() const {
    if (!_state->offer) return std::nullopt;
    // Counted changes made since the comparison would be lost by taking the older copy.
    const std::optional<PlayerData> record = StoredRecord();
    if (!record || record->Version() != _state->comparedVersion) return std::nullopt;
    return _state->offer;
}

bool QueuedRemoteSteps::RemoteIsOlder() const { return _state->remoteIsOlder; }

}  // namespace TulverminkRemaster::Services
