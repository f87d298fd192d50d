#pragma once
#include <memory>
#include <optional>
#include <string>

#include "General/TaskQueue.h"
#include "Services/Player/IPlayerDataRemoteSteps.h"

namespace TulverminkRemaster::Services {

// The controller's remote steps over the backend: every change becomes one step on a queue of
// its own, sent in the order the changes were made. A failed single-field step sets the
// out-of-step flag, which turns the following steps into whole-record pushes until one succeeds.
//
// The flag, the offer of a newer backend record and the frozen token live in a state block that
// every running step keeps, so a controller replaced by a new start-up leaves its steps to end
// on their own state.
class QueuedRemoteSteps final : public IPlayerDataRemoteSteps {
public:
    QueuedRemoteSteps();

    void SetPlayerRemoteAsync(const Data::PlayerData& record) override;
    void SetCoinRemoteAsync(int coin, const Data::PlayerData& snapshot) override;
    void SetGemRemoteAsync(int gem, const Data::PlayerData& snapshot) override;
    void SetHighScoreRemoteAsync(const Data::ScoreData& score, const Data::PlayerData& snapshot) override;
    void SetSelectedCharacterRemoteAsync(NonConsumableItemID characterID, const Data::PlayerData& snapshot) override;
    void SetSelectedMapRemoteAsync(NonConsumableItemID mapID, const Data::PlayerData& snapshot) override;
    void AddNonConsumablePurchasedItemIDRemoteAsync(NonConsumableItemID itemID,
                                                    const Data::PlayerData& snapshot) override;
    void TryFetchCurrentEventData() override;
    void CheckRemoteIfRemoteIsNew() override;
    void FreezeToken() override;

    bool ShouldUpdateRemoteDataBySendingPlayerData() const override;
    std::optional<Data::GetUserResData> NewRemotePlayerData() const override;
    bool RemoteIsOlder() const override;

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace TulverminkRemaster::Services
