/*
 * Builds the backend copy of the record as a new GetUserResData, one setter call per member, and
 * returns it by value, leaving out the token and the error.
 */
#include "Services/Player/Data/Responses/LoginResData.h"

namespace TulverminkRemaster::Services::Data {

GetUserResData LoginResData::ToGetUserResData() const {
    GetUserResData copy;
    copy.SetVersion(_version);
    copy.SetUsername(_username);
    copy.SetName(_name);
    copy.SetSurname(_surname);
    copy.SetWeeklyHighScoreRes(_weeklyHighScoreRes);
    copy.SetAllTimeHighScoreRes(_allTimeHighScoreRes);
    copy.SetCoin(_coin);
    copy.SetGem(_gem);
    copy.SetSelectedCharacter(_selectedCharacter);
    copy.SetPurchasedNonConsumableItems(_purchasedNonConsumableItems);
    copy.SetSelectedMap(_selectedMap);
    return copy;
}

}  // namespace TulverminkRemaster::Services::Data
