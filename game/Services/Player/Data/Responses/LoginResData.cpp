/*
 * Moves a login reply to and from named record fields and copies it into the form that a get-user
 * reply has. WriteJson and ReadJson pair each member with the same key and the same kind of field,
 * so a key changed in one has to change in the other.
 */
#include "Services/Player/Data/Responses/LoginResData.h"

namespace TulverminkRemaster::Services::Data {

void LoginResData::WriteJson(RecordWriter& out) const {
    out.String("token", _token);
    out.Int("version", _version);
    out.String("username", _username);
    out.String("name", _name);
    out.String("surname", _surname);
    out.Record("weeklyHighScoreRes", _weeklyHighScoreRes);
    out.Record("allTimeHighScoreRes", _allTimeHighScoreRes);
    out.Int("coin", _coin);
    out.Int("gem", _gem);
    out.ItemID("selectedCharacter", _selectedCharacter);
    out.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    out.ItemID("selectedMap", _selectedMap);
}

void LoginResData::ReadJson(RecordReader& in) {
    in.String("token", _token);
    in.Int("version", _version);
    in.String("username", _username);
    in.String("name", _name);
    in.String("surname", _surname);
    in.Record("weeklyHighScoreRes", _weeklyHighScoreRes);
    in.Record("allTimeHighScoreRes", _allTimeHighScoreRes);
    in.Int("coin", _coin);
    in.Int("gem", _gem);
    in.ItemID("selectedCharacter", _selectedCharacter);
    in.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    in.ItemID("selectedMap", _selectedMap);
}

GetUserResData LoginResData::ToGetUserResData() const {
    // The copy is made member by member, so a field added to the reply has to be added here as
    // well as in WriteJson and ReadJson.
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
    // The optional is handed on as it is, so a missing list is not turned into an empty one here;
    // PlayerDataController::SetPlayerLocal treats the two differently.
    copy.SetPurchasedNonConsumableItems(_purchasedNonConsumableItems);
    copy.SetSelectedMap(_selectedMap);
    return copy;
}

}  // namespace TulverminkRemaster::Services::Data
