#pragma once
#include <optional>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services {

// The backend side of the player data controller: one call per remote step a change hands on,
// in the order the changes happen. Each call only starts its step and never makes the caller
// wait; `snapshot` is the record exactly as the change saved it, and an implementation that
// sends later has to keep its own copy.
class IPlayerDataRemoteSteps {
public:
    virtual ~IPlayerDataRemoteSteps() = default;

    // The whole record, for a record saved as it was given.
    virtual void SetPlayerRemoteAsync(const Data::PlayerData& record) = 0;
    virtual void SetCoinRemoteAsync(int coin, const Data::PlayerData& snapshot) = 0;
    virtual void SetGemRemoteAsync(int gem, const Data::PlayerData& snapshot) = 0;
    // `score` is the finished run, also when the event best came from an older score.
    virtual void SetHighScoreRemoteAsync(const Data::ScoreData& score, const Data::PlayerData& snapshot) = 0;
    virtual void SetSelectedCharacterRemoteAsync(NonConsumableItemID characterID,
                                                 const Data::PlayerData& snapshot) = 0;
    virtual void SetSelectedMapRemoteAsync(NonConsumableItemID mapID, const Data::PlayerData& snapshot) = 0;
    // `itemID` is the one id just appended to the owned list.
    virtual void AddNonConsumablePurchasedItemIDRemoteAsync(NonConsumableItemID itemID,
                                                            const Data::PlayerData& snapshot) = 0;
    // Asks for the current event; a reply replaces the stored event, no reply leaves it.
    virtual void TryFetchCurrentEventData() = 0;

    // Starts the start-up comparison of a logged-in record with the backend copy; nobody waits
    // for it. Without a backend there is nothing to compare.
    virtual void CheckRemoteIfRemoteIsNew() {}
    // The record is about to belong to another account: from now on these steps keep the token
    // stored at this moment, so nothing waiting reaches the new account.
    virtual void FreezeToken() {}

    // The out-of-step flag: while set, every step sends the whole record.
    virtual bool ShouldUpdateRemoteDataBySendingPlayerData() const { return false; }
    // The backend's newer record found by the comparison, while it is still newer than the
    // stored one.
    virtual std::optional<Data::GetUserResData> NewRemotePlayerData() const { return std::nullopt; }
    virtual bool RemoteIsOlder() const { return false; }
};

}  // namespace TulverminkRemaster::Services
