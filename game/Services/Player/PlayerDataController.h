#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "BuyType.h"
#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/PlayerData.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "Services/Player/Data/ScoreData.h"
#include "Services/Player/IPlayerDataRemoteSteps.h"
#include "engine/core/InstanceSlot.h"

namespace TulverminkRemaster::Services {

class LocalPersistentDataManager;

// The one door to the player record. The store stays the only truth: a read is answered from a
// parsed copy only while the store reports "LocalPlayer" unwritten since the copy was made
// (whoever writes it), and otherwise parses the stored record afresh; every change reads, changes
// and saves the whole record in one piece. Counted changes raise `version` by exactly 1 and hand one
// remote step, with the record as saved, to the remote steps.
//
// The store is LocalPersistentDataManager::Instance() at each call. Without one, reads give the
// fresh record's values and changes do nothing, each with an error.
class PlayerDataController : public Engine::InstanceSlot<PlayerDataController, Engine::InstancePolicy::Replace> {
public:
    // `remoteSteps` receives every remote step of this controller; it must not be null.
    explicit PlayerDataController(std::shared_ptr<IPlayerDataRemoteSteps> remoteSteps);
    ~PlayerDataController();
    PlayerDataController(const PlayerDataController&) = delete;
    PlayerDataController& operator=(const PlayerDataController&) = delete;


    // Becomes Instance, stores a fresh record on a first launch, asks for the current event when
    // no valid one is stored, and for a logged-in record starts the comparison with the backend
    // copy. Usable as soon as it returns.
    void Initialize();

    // The remote state lives with the remote steps, which may outlive this controller.
    bool RemoteIsNewer() const { return _remoteSteps->NewRemotePlayerData().has_value(); }
    std::optional<Data::GetUserResData> NewRemotePlayerData() const { return _remoteSteps->NewRemotePlayerData(); }
    bool RemoteIsOlder() const { return _remoteSteps->RemoteIsOlder(); }
    bool ShouldUpdateRemoteDataBySendingPlayerData() const {
        return _remoteSteps->ShouldUpdateRemoteDataBySendingPlayerData();
    }
    IPlayerDataRemoteSteps& RemoteSteps() const { return *_remoteSteps; }

    // Reading: each call parses the stored record once.
    Data::PlayerData GetPlayerData() const;
    Data::PlayerData GetPlayerDataWithIncrementVersion() const;
    static Data::PlayerData GetNewEmptyPlayerData() { return Data::PlayerData{}; }
    std::string GetToken() const;
    std::string GetUsername() const;
    int GetCoin() const;
    int GetGem() const;
    int GetHighScore() const;
    NonConsumableItemID GetSelectedCharacterID() const;
    NonConsumableItemID GetSelectedMapID() const;
    bool IsNonConsumablePurchased(NonConsumableItemID itemID) const;
    bool IsLocalPlayerLoggedIn() const;
    bool IsLocalPlayerSetUsername() const;
    // The coin or gem balance; 0 for any other value.
    int GetAmountOfMoneyByType(BuyType buyType) const;

    // Local only, version unchanged.
    void SetToken(const std::string& token);
    void SetUsername(const std::string& username);
    void SetName(const std::string& name);
    void SetSurname(const std::string& surname);
    void SetPlayerLocal(const Data::PlayerData& playerData);
    // The backend's copy over a fresh record. An absent owned list keeps the fresh one, a
    // character outside the eight becomes the default character, a map outside the three the
    // default map.
    void SetPlayerLocal(const std::string& token, const Data::GetUserResData& userResData);
    void SetPlayerLocal(const std::string& token, Data::PlayerData playerData);

    // Local only, counted.
    void SetCoinLocal(int coin);
    void SetGemLocal(int gem);
    void SelectCharacterLocal(NonConsumableItemID characterID);
    void SetHighScoreLocal(const Data::ScoreData& scoreData);
    void AddNonConsumablePurchasedItemIDLocal(NonConsumableItemID itemID);

    // Counted, each with one remote step.
    void SetCoin(int coin);
    void SetGem(int gem);
    void AddCoin(int coin);
    void AddGem(int gem);
    // Sets the balance of that currency (it does not add); any other value does nothing.
    void SetMoneyByType(BuyType buyType, int amount);
    void SelectCharacter(NonConsumableItemID characterID);
    void SelectMap(NonConsumableItemID mapID);
    // Appends even an id already owned.
    void AddNonConsumablePurchasedItemID(NonConsumableItemID itemID);
    // Saves the record as given (version unchanged) and sends it whole.
    void SetPlayerData(const Data::PlayerData& playerData);

    // A stored event whose end is later than now (UTC). An unreadable stored event counts as none.
    bool IsCurrentEventValid() const;
    // Hands the event fetch to the remote steps; nobody waits for it.
    void TryFetchCurrentEventData();
    // The end-of-run bookkeeping of the event and all-time bests; when either changed, one counted
    // save and one high-score step carrying `scoreData`.
    void CheckAndSetHighScore(const Data::ScoreData& scoreData);

private:

    // The stored record (the fresh one when none is stored), valid until the next call here.
    const Data::PlayerData& Current() const;
    const Data::PlayerData& RecordOf(LocalPersistentDataManager& store) const;
    void Save(LocalPersistentDataManager& store, const Data::PlayerData& record);
    // Read, change and save in one piece; the record as saved, or null without a store.
    template <class Change>
    const Data::PlayerData* Update(bool counted, Change&& change);


    std::shared_ptr<IPlayerDataRemoteSteps> _remoteSteps;

    // The record as the store holds it, while its revision still reads `_copyRevision` (0: none).
    // Assigned over, never rebuilt, so a warm read or change allocates nothing.
    mutable Data::PlayerData _copy;
    mutable std::uint64_t _copyRevision = 0;
    mutable const LocalPersistentDataManager* _copyStore = nullptr;
    Data::PlayerData _changed;
};

}  // namespace TulverminkRemaster::Services
