#include "Services/Player/PlayerDataController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Services/LocalPersistentDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/PreferenceStore.h"

namespace TulverminkRemaster::Services {

namespace {

using Data::PlayerData;
using Data::ScoreData;

// Differs from StoreForChange in its message only: a missing store still lets a read go on with
// fresh values, but makes a change impossible.
LocalPersistentDataManager* StoreForRead() {
    LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    if (!store)
        Engine::Debug::LogError("PlayerDataController has no preference store; the fresh record's values are used");
    return store;
}

LocalPersistentDataManager* StoreForChange() {
    LocalPersistentDataManager* store = LocalPersistentDataManager::Instance();
    if (!store) Engine::Debug::LogError("PlayerDataController has no preference store; the change is dropped");
    return store;
}

const PlayerData& Fresh() {
    static const PlayerData fresh;
    return fresh;
}

// Writing a record and reading its text back gives the same record when every string is UTF-8
// (numbers and ids go through unchanged); other bytes are replaced on the way out.
bool RoundTripsExactly(const PlayerData& record) {
    using Engine::JsonText::IsValidUtf8;
    return IsValidUtf8(record.Token()) && IsValidUtf8(record.Username()) && IsValidUtf8(record.Name()) &&
           IsValidUtf8(record.Surname()) && IsValidUtf8(record.AuthData().Email()) &&
           IsValidUtf8(record.AuthData().Password());
}

// The record keeps its version in an int; at the very top it stays there rather than wrap.
void RaiseVersion(PlayerData& record) {
    // Tested before the addition, because overflow of a signed int is undefined behaviour.
    if (record.Version() == std::numeric_limits<int>::max()) {
        Engine::Debug::LogError("The player record's version is at its largest value and cannot be raised");
        return;
    }
    record.SetVersion(record.Version() + 1);
}

// A sum that leaves the int range is held at its edge instead of wrapping the balance.
int AddBalance(int balance, int amount) {
    // Added in 64 bits so that the true sum is known before it is narrowed: 2147483600 plus 100
    // gives 2147483700, which is held at 2147483647. The lower edge is the smallest int and not
    // zero, so 10 plus -25 gives -15.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    const std::int64_t clamped = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max());
    if (clamped != sum) Engine::Debug::LogWarning("A balance left the range of its field and was held at its edge");
    return static_cast<int>(clamped);
}

// Relies on the characters forming one unbroken range in the enum. A new character has to lie
// between these two ends, or the ends must move with it.
bool IsCharacter(NonConsumableItemID id) {
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(NonConsumableItemID::Tulvermink_Default) &&
           value <= static_cast<int>(NonConsumableItemID::Vega_Heart);
}

// The same range test for maps, with both ends included.
bool IsMap(NonConsumableItemID id) {
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(NonConsumableItemID::Map_Default) &&
           value <= static_cast<int>(NonConsumableItemID::Map_Castle);
}

}  // namespace

// An empty or unreadable stored text is replaced by the store itself; only an absent record is
// left to us, and it reads as the fresh record until a change stores one.
const PlayerData& PlayerDataController::RecordOf(LocalPersistentDataManager& store) const {
    const std::uint64_t revision = store.LocalPlayerRevision();
    if (_copyRevision != 0 && _copyRevision == revision && _copyStore == &store) return _copy;
    _copyRevision = 0;
    std::optional<PlayerData> record = store.GetLocalPlayerRecord();
    if (!record) {
        Engine::Debug::LogWarning("No player record is stored; the fresh record is used");
        return Fresh();
    }
    _copy = std::move(*record);
    // A write between the two looks (or the replacement of an unreadable text) leaves no copy.
    if (store.LocalPlayerRevision() == revision) {
        _copyRevision = revision;
        _copyStore = &store;
    }
    return _copy;
}

const PlayerData& PlayerDataController::Current() const {
    LocalPersistentDataManager* store = StoreForRead();
    return store ? RecordOf(*store) : Fresh();
}

void PlayerDataController::Save(LocalPersistentDataManager& store, const PlayerData& record) {
    store.SaveLocalPlayerRecord(record);
    _copyRevision = 0;
    // The text just stored reads back as this record, so it serves as the parsed copy while nobody
    // else has written the key since.
    const std::uint64_t revision = store.LocalPlayerRevision();
    if (revision == Engine::PreferenceStore::LastRevisionOnThisThread() && RoundTripsExactly(record)) {
        if (&record != &_copy) _copy = record;
        _copyRevision = revision;
        _copyStore = &store;
    }
}

template <class Change>
const PlayerData* PlayerDataController::Update(bool counted, Change&& change) {
    LocalPersistentDataManager* store = StoreForChange();
    if (!store) return nullptr;
    _changed = RecordOf(*store);
    if (counted) RaiseVersion(_changed);
    change(_changed);
    Save(*store, _changed);
    return &_changed;
}

PlayerDataController::PlayerDataController(std::shared_ptr<IPlayerDataRemoteSteps> remoteSteps)
    : _remoteSteps(std::move(remoteSteps)) {
    // Refusing null here lets the other methods call the remote steps without a test.
    if (!_remoteSteps) throw std::invalid_argument("PlayerDataController needs its remote steps");
}

PlayerDataController::~PlayerDataController() {}

void PlayerDataController::Initialize() {
    SetInstance(this);

    LocalPersistentDataManager* store = StoreForChange();
    if (!store) return;
    // A broken stored record is kept aside and replaced now, at start-up, rather than at the first
    // read in the middle of a frame; a good one becomes the parsed copy, and only a record that is
    // truly absent (not merely unreadable to the store) gets a fresh one.
    if (store->IsLocalPlayerDataExist())
        (void)RecordOf(*store);
    else if (!store->GetLocalPlayerRecord())
        Save(*store, PlayerData{});
    if (!IsCurrentEventValid()) TryFetchCurrentEventData();
    // A guest's record is never compared with the backend.
    if (IsLocalPlayerLoggedIn()) _remoteSteps->CheckRemoteIfRemoteIsNew();
}

PlayerData PlayerDataController::GetPlayerData() const { return Current(); }

PlayerData PlayerDataController::GetPlayerDataWithIncrementVersion() const {
    PlayerData record = Current();
    RaiseVersion(record);
    return record;
}

std::string PlayerDataController::GetToken() const { return Current().Token(); }
std::string PlayerDataController::GetUsername() const { return Current().Username(); }
int PlayerDataController::GetCoin() const { return Current().Coin(); }
int PlayerDataController::GetGem() const { return Current().Gem(); }
int PlayerDataController::GetHighScore() const { return Current().AllTimeScoreData().Score(); }
NonConsumableItemID PlayerDataController::GetSelectedCharacterID() const { return Current().SelectedCharacter(); }
NonConsumableItemID PlayerDataController::GetSelectedMapID() const { return Current().SelectedMap(); }

bool PlayerDataController::IsNonConsumablePurchased(NonConsumableItemID itemID) const {
    const PlayerData& record = Current();
    const auto& owned = record.PurchasedNonConsumableItems();
    return std::find(owned.begin(), owned.end(), itemID) != owned.end();
}

bool PlayerDataController::IsLocalPlayerLoggedIn() const { return !Current().Token().empty(); }
bool PlayerDataController::IsLocalPlayerSetUsername() const { return !Current().Username().empty(); }

int PlayerDataController::GetAmountOfMoneyByType(BuyType buyType) const {
    switch (buyType) {
        case BuyType::Coin: return GetCoin();
        case BuyType::Gem: return GetGem();
    }
    // Reached only by a value outside the cases above, which then reads as no money.
    return 0;
}

// Token, username, name and surname are saved without raising the version and without a remote
// step.
void PlayerDataController::SetToken(const std::string& token) {
    Update(false, [&](PlayerData& r) { r.SetToken(token); });
}
void PlayerDataController::SetUsername(const std::string& username) {
    Update(false, [&](PlayerData& r) { r.SetUsername(username); });
}
void PlayerDataController::SetName(const std::string& name) {
    Update(false, [&](PlayerData& r) { r.SetName(name); });
}
void PlayerDataController::SetSurname(const std::string& surname) {
    Update(false, [&](PlayerData& r) { r.SetSurname(surname); });
}

void PlayerDataController::SetPlayerLocal(const PlayerData& playerData) {
    if (LocalPersistentDataManager* store = StoreForChange()) Save(*store, playerData);
}

void PlayerDataController::SetPlayerLocal(const std::string& token, const Data::GetUserResData& userResData) {
    // Starts from a fresh record and not the stored one, so whatever is not set below falls back
    // to its default.
    PlayerData record;
    record.SetToken(token);
    record.SetUsername(userResData.Username());
    record.SetName(userResData.Name());
    record.SetSurname(userResData.Surname());
    record.SetWeeklyScoreData(userResData.WeeklyHighScoreRes());
    record.SetAllTimeScoreData(userResData.AllTimeHighScoreRes());
    record.SetCoin(userResData.Coin());
    record.SetGem(userResData.Gem());
    // An id the game does not know would leave the character or the game scene with nothing to
    // show; the defaults are always owned.
    if (IsCharacter(userResData.SelectedCharacter())) {
        record.SetSelectedCharacter(userResData.SelectedCharacter());
    } else {
        Engine::Debug::LogWarning("The backend's selected character is unknown; the default character is selected");
    }
    // A reply without the list said nothing about it; only a list that is there replaces the fresh one.
    if (userResData.PurchasedNonConsumableItems())
        record.SetPurchasedNonConsumableItems(*userResData.PurchasedNonConsumableItems());
    // Taken over from the reply and not raised, so the local record starts level with the
    // backend's.
    record.SetVersion(userResData.Version());
    if (IsMap(userResData.SelectedMap())) {
        record.SetSelectedMap(userResData.SelectedMap());
    } else {
        Engine::Debug::LogWarning("The backend's selected map is unknown; the default map is selected");
    }
    SetPlayerLocal(record);
}

void PlayerDataController::SetPlayerLocal(const std::string& token, PlayerData playerData) {
    // Works on the by-value copy, so the caller's record keeps its own token.
    playerData.SetToken(token);
    SetPlayerLocal(playerData);
}

// This and the other Local setters down to the purchase one raise the version but start no remote
// step.
void PlayerDataController::SetCoinLocal(int coin) {
    Update(true, [&](PlayerData& r) { r.SetCoin(coin); });
}
void PlayerDataController::SetGemLocal(int gem) {
    Update(true, [&](PlayerData& r) { r.SetGem(gem); });
}
void PlayerDataController::SelectCharacterLocal(NonConsumableItemID characterID) {
    Update(true, [&](PlayerData& r) { r.SetSelectedCharacter(characterID); });
}
void PlayerDataController::SetHighScoreLocal(const ScoreData& scoreData) {
    Update(true, [&](PlayerData& r) { r.SetAllTimeScoreData(scoreData); });
}
void PlayerDataController::AddNonConsumablePurchasedItemIDLocal(NonConsumableItemID itemID) {
    Update(true, [&](PlayerData& r) {
        std::vector<NonConsumableItemID> owned = r.PurchasedNonConsumableItems();
        // Appended without a look at what is there, so adding an owned id lists it twice;
        // IsNonConsumablePurchased answers the same either way.
        owned.push_back(itemID);
        r.SetPurchasedNonConsumableItems(std::move(owned));
    });
}

void PlayerDataController::SetCoin(int coin) {
    // The remote step depends on a saved record: without a store Update returns nothing and the
    // backend hears nothing.
    if (const auto saved = Update(true, [&](PlayerData& r) { r.SetCoin(coin); }))
        _remoteSteps->SetCoinRemoteAsync(coin, *saved);
}

void PlayerDataController::SetGem(int gem) {
    if (const auto saved = Update(true, [&](PlayerData& r) { r.SetGem(gem); }))
        _remoteSteps->SetGemRemoteAsync(gem, *saved);
}

void PlayerDataController::AddCoin(int coin) {
    // Checked first because GetCoin would otherwise answer with the fresh record's balance, and
    // the sum would build on that.
    if (!StoreForChange()) return;
    SetCoin(AddBalance(GetCoin(), coin));
}

void PlayerDataController::AddGem(int gem) {
    if (!StoreForChange()) return;
    SetGem(AddBalance(GetGem(), gem));
}

void PlayerDataController::SetMoneyByType(BuyType buyType, int amount) {
    // A type outside these cases changes nothing.
    switch (buyType) {
        case BuyType::Coin: return SetCoin(amount);
        case BuyType::Gem: return SetGem(amount);
    }
}

void PlayerDataController::SelectCharacter(NonConsumableItemID characterID) {
    if (const auto saved = Update(true, [&](PlayerData& r) { r.SetSelectedCharacter(characterID); }))
        _remoteSteps->SetSelectedCharacterRemoteAsync(characterID, *saved);
}

void PlayerDataController::SelectMap(NonConsumableItemID mapID) {
    if (const auto saved = Update(true, [&](PlayerData& r) { r.SetSelectedMap(mapID); }))
        _remoteSteps->SetSelectedMapRemoteAsync(mapID, *saved);
}

void PlayerDataController::AddNonConsumablePurchasedItemID(NonConsumableItemID itemID) {
    const auto saved = Update(true, [&](PlayerData& r) {
        std::vector<NonConsumableItemID> owned = r.PurchasedNonConsumableItems();
        owned.push_back(itemID);
        r.SetPurchasedNonConsumableItems(std::move(owned));
    });
    if (saved) _remoteSteps->AddNonConsumablePurchasedItemIDRemoteAsync(itemID, *saved);
}

void PlayerDataController::SetPlayerData(const PlayerData& playerData) {
    LocalPersistentDataManager* store = StoreForChange();
    if (!store) return;
    Save(*store, playerData);
    _remoteSteps->SetPlayerRemoteAsync(playerData);
}

bool PlayerDataController::IsCurrentEventValid() const {
    LocalPersistentDataManager* store = StoreForRead();
    if (!store) return false;
    const std::optional<Data::CurrentEvent> currentEvent = store->GetCurrentEvent();
    // An event whose end is exactly now is already over. The start is not tested, so an event
    // still to come counts as valid.
    return currentEvent && currentEvent->EndDate() > Engine::DateTime::UtcNow();
}

void PlayerDataController::TryFetchCurrentEventData() { _remoteSteps->TryFetchCurrentEventData(); }

void PlayerDataController::CheckAndSetHighScore(const ScoreData& scoreData) {
    LocalPersistentDataManager* store = StoreForChange();
    if (!store) return;
    PlayerData& record = _changed;
    record = RecordOf(*store);
    bool changed = false;

    const std::optional<Data::CurrentEvent> storedEvent = store->GetCurrentEvent();
    if (storedEvent && storedEvent->EndDate() > Engine::DateTime::UtcNow()) {
        const Data::CurrentEvent& currentEvent = *storedEvent;
        // Both ends are outside: a run that ends exactly at the event's end does not count.
        const auto inWindow = [&](Engine::DateTime date) {
            return currentEvent.StartDate() < date && date < currentEvent.EndDate();
        };
        // Strictly higher only, so the earliest of equal scores wins and this run wins a tie; the
        // run comes first, then the waiting scores in their stored order.
        const ScoreData* best = inWindow(scoreData.Date()) ? &scoreData : nullptr;
        for (const ScoreData& candidate : store->InvalidScores())
            if (inWindow(candidate.Date()) && (!best || candidate.Score() > best->Score())) best = &candidate;

        // A best kept from an earlier event does not count against this one.
        const int currentBest =
            inWindow(store->GetLastSavedEventScoreData()) ? record.WeeklyScoreData().Score() : 0;
        if (best && best->Score() > currentBest) {
            record.SetWeeklyScoreData(*best);
            store->SetLastSavedEventScoreData(best->Date());
            changed = true;
        }
        store->ResetInvalidScores();
    } else {
        TryFetchCurrentEventData();
        store->AddInvalidScoreData(scoreData);
    }

    // Only the run itself can be a new all-time best, never a waiting score.
    if (record.AllTimeScoreData().Score() < scoreData.Score()) {
        record.SetAllTimeScoreData(scoreData);
        changed = true;
    }
    if (!changed) return;

    RaiseVersion(record);
    Save(*store, record);
    _remoteSteps->SetHighScoreRemoteAsync(scoreData, record);
}

}  // namespace TulverminkRemaster::Services
