#pragma once
#include "Services/Player/Data/PlayerData.h"

namespace TulverminkRemaster::Services {

// The members a whole-record push and a sign-up take from the stored record alike: version,
// both scores, balances, the character and the owned list.
template <class Req>
void FillFromRecord(Req& req, const Data::PlayerData& record) {
    req.SetVersion(record.Version());
    req.SetWeeklyHighScoreRes(record.WeeklyScoreData());
    req.SetAllTimeHighScoreRes(record.AllTimeScoreData());
    req.SetCoin(record.Coin());
    req.SetGem(record.Gem());
    req.SetSelectedCharacterID(record.SelectedCharacter());
    req.SetPurchasedNonConsumableItems(record.PurchasedNonConsumableItems());
}

}  // namespace TulverminkRemaster::Services
