#pragma once
#include "Services/Player/IPlayerDataRemoteSteps.h"

namespace TulverminkRemaster::Services {

// The remote steps while the game has no backend: every step is dropped, so the player's record
// lives only in the local store. Nothing pretends to the player that it was sent.
class LocalOnlyRemoteSteps final : public IPlayerDataRemoteSteps {
public:
    void SetPlayerRemoteAsync(const Data::PlayerData&) override {}
    void SetCoinRemoteAsync(int, const Data::PlayerData&) override {}
    void SetGemRemoteAsync(int, const Data::PlayerData&) override {}
    void SetHighScoreRemoteAsync(const Data::ScoreData&, const Data::PlayerData&) override {}
    void SetSelectedCharacterRemoteAsync(NonConsumableItemID, const Data::PlayerData&) override {}
    void SetSelectedMapRemoteAsync(NonConsumableItemID, const Data::PlayerData&) override {}
    void AddNonConsumablePurchasedItemIDRemoteAsync(NonConsumableItemID, const Data::PlayerData&) override {}
    void TryFetchCurrentEventData() override {}
};

}  // namespace TulverminkRemaster::Services
